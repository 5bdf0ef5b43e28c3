// The skin folder: which pictures are loaded when files are missing, damaged or
// named in other letter cases.

#include "ui/interface.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace trp::ui;

namespace {

// Each of the three skin files can be left unwritten, written as a real JPEG, or written under its
// .jpg name with contents that are not a picture.
enum class Arquivo { Ausente, Bom, Danificado };

// A fatal ASSERT inside this void helper only returns from gravar. The calling test carries on and
// reports the failure.
void gravar(const QString& caminho, Arquivo tipo) {
    if (tipo == Arquivo::Ausente) return;
    if (tipo == Arquivo::Bom) {
        // The picture is 8 by 6, so the size check in WhichPicturesLoad can tell that the written
        // file is the one that loaded.
        QImage img(8, 6, QImage::Format_RGB32);
        img.fill(Qt::darkBlue);
        ASSERT_TRUE(img.save(caminho, "JPG"));
        return;
    }
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xFF\xD8 not really a picture");
}

}  // namespace

// The cases show these rules. A missing file is skipped and LoadImages still returns true. A
// damaged file makes it return false and stops the files after it, while those already read stay
// loaded. Names match in any letter case. The order is fundotrp, then submenu, then menu.
TEST(Pele, WhichPicturesLoad) {
    struct Caso {
        const char* nome;
        const char* arquivos[3];  // names used for fundotrp, submenu, menu
        Arquivo tipos[3];
        bool carregados[3];
        bool completo;
    };
    using A = Arquivo;
    const Caso casos[] = {
        {"all three", {"fundotrp.jpg", "submenu.jpg", "menu.jpg"}, {A::Bom, A::Bom, A::Bom}, {true, true, true}, true},
        {"only menu", {"fundotrp.jpg", "submenu.jpg", "menu.jpg"}, {A::Ausente, A::Ausente, A::Bom}, {false, false, true}, true},
        {"first damaged stops all", {"fundotrp.jpg", "submenu.jpg", "menu.jpg"}, {A::Danificado, A::Bom, A::Bom},
         {false, false, false}, false},
        {"second damaged keeps the first", {"fundotrp.jpg", "submenu.jpg", "menu.jpg"}, {A::Bom, A::Danificado, A::Bom},
         {true, false, false}, false},
        {"missing one is skipped", {"fundotrp.jpg", "submenu.jpg", "menu.jpg"}, {A::Bom, A::Ausente, A::Bom},
         {true, false, true}, true},
        {"names copied from Windows", {"FUNDOTRP.JPG", "SubMenu.jpg", "Menu.Jpg"}, {A::Bom, A::Bom, A::Bom},
         {true, true, true}, true},
    };
    // Each case gets its own temporary folder, which is removed when pasta leaves scope, so no
    // file from one case reaches the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta;
        for (int i = 0; i < 3; ++i) gravar(QDir(pasta.path()).filePath(QString::fromLatin1(c.arquivos[i])), c.tipos[i]);
        // The trailing slash is appended here. FolderWithoutFinalSeparatorOrWithBackslashes covers
        // paths that lack it.
        TInterface pele(pasta.path() + QStringLiteral("/"));
        EXPECT_EQ(pele.LoadImages(), c.completo);
        EXPECT_EQ(pele.ImageMainTRP() != nullptr, c.carregados[0]);
        EXPECT_EQ(pele.ImageMain() != nullptr, c.carregados[1]);
        EXPECT_EQ(pele.ImageMainMenu() != nullptr, c.carregados[2]);
        if (pele.ImageMainTRP()) {
            EXPECT_EQ(pele.ImageMainTRP()->size(), QSize(8, 6));
        }
    }
}

// A folder that does not exist, a path of blanks and an empty path all report success with all
// three images null, and no failure is raised.
TEST(Pele, MissingOrBlankFolderLoadsNothingQuietly) {
    QTemporaryDir pasta;
    for (const QString& caminho : {pasta.path() + QStringLiteral("/Imagem/"), QStringLiteral("   "), QString()}) {
        TInterface pele(caminho);
        EXPECT_TRUE(pele.LoadImages());
        EXPECT_EQ(pele.ImageMainTRP(), nullptr);
        EXPECT_EQ(pele.ImageMain(), nullptr);
        EXPECT_EQ(pele.ImageMainMenu(), nullptr);
    }
}

TEST(Pele, FolderWithoutFinalSeparatorOrWithBackslashes) {
    QTemporaryDir pasta;
    gravar(QDir(pasta.path()).filePath(QStringLiteral("menu.jpg")), Arquivo::Bom);
    for (const QString& caminho : {pasta.path(), pasta.path() + QStringLiteral("\\")}) {
        TInterface pele(caminho);
        pele.LoadImages();
        EXPECT_NE(pele.ImageMainMenu(), nullptr) << caminho.toStdString();
    }
}

// The skin is installed through a raw pointer and uninstalled with nullptr before pele leaves
// scope. Afterwards Interface() answers with the empty skin again for whatever runs next.
TEST(Pele, ScreensReachTheInstalledSkin) {
    QTemporaryDir pasta;
    gravar(QDir(pasta.path()).filePath(QStringLiteral("fundotrp.jpg")), Arquivo::Bom);
    EXPECT_EQ(Interface().ImageMainTRP(), nullptr);  // nothing installed: an empty skin answers
    auto pele = TInterface::Create(pasta.path());
    pele->LoadImages();
    definirInterface(pele.get());
    EXPECT_EQ(Interface().ImageMainTRP(), pele->ImageMainTRP());
    definirInterface(nullptr);
    EXPECT_EQ(Interface().ImageMainTRP(), nullptr);
}
