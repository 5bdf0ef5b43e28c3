/*
 * Holds the skin's folder and its three background pictures, plus a process-wide pointer through
 * which every screen reaches the skin in force. The constructor normalises the folder. LoadImages
 * resolves each file name through LocalizarArquivo and decodes it into an optional pixmap. The
 * getters turn an empty optional into nullptr. Interface() answers with the installed skin or a
 * function-static empty one, so a skin given to definirInterface must outlive its use.
 */
#include "ui/interface.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace trp::ui {

TInterface::TInterface(const QString& PathImages) {
    QString pasta = PathImages.trimmed();
    if (pasta.isEmpty()) return;
    // Backslashes become slashes and a trailing slash is added, so "C:\img" and "C:\img\" both
    // become "C:/img/".
    pasta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
    FPathImages = pasta;
}

std::unique_ptr<TInterface> TInterface::Create(const QString& PathImages) {
    return std::make_unique<TInterface>(PathImages);
}

QString TInterface::LocalizarArquivo(const QString& pasta, const QString& nome) {
    if (pasta.isEmpty()) return {};
    const QDir dir(pasta);
    // The exact name is tried first, and the folder listing is only read when that fails. Hidden
    // files are listed too, and the first case-insensitive match in listing order wins.
    if (QFileInfo(dir.filePath(nome)).isFile()) return dir.filePath(nome);
    const QStringList presentes = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& p : presentes)
        if (p.compare(nome, Qt::CaseInsensitive) == 0) return dir.filePath(p);
    return {};
}

bool TInterface::LoadImages() {
    struct Arquivo {
        const char* nome;
        std::optional<QPixmap>* figura;
    };
    const Arquivo arquivos[] = {{"fundotrp.jpg", &FImageMainTRP}, {"submenu.jpg", &FImageMain},
                                {"menu.jpg", &FImageMainMenu}};
    for (const Arquivo& a : arquivos) {
        const QString caminho = LocalizarArquivo(FPathImages, QString::fromLatin1(a.nome));
        if (caminho.isEmpty()) continue;
        QImageReader leitor(caminho);
        const QImage imagem = leitor.read();
        if (imagem.isNull()) return false;  // a damaged picture ends the loading here
        *a.figura = QPixmap::fromImage(imagem);
    }
    return true;
}

const QPixmap* TInterface::ImageMainTRP() const { return FImageMainTRP ? &*FImageMainTRP : nullptr; }
const QPixmap* TInterface::ImageMain() const { return FImageMain ? &*FImageMain : nullptr; }
const QPixmap* TInterface::ImageMainMenu() const { return FImageMainMenu ? &*FImageMainMenu : nullptr; }

namespace {
TInterface* instalada = nullptr;
}

TInterface& Interface() {
    // Built on the first call with an empty folder; LoadImages never runs on it, so all three
    // getters return nullptr.
    static TInterface vazia{QString()};
    return instalada ? *instalada : vazia;
}

void definirInterface(TInterface* interface) { instalada = interface; }

}  // namespace trp::ui
