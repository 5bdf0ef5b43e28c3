#pragma once
// The skin: background pictures that the installation can change without changing
// the program, read once at start-up from the folder "Imagem" beside the program and
// handed to every screen.

#include <QPixmap>
#include <QString>
#include <memory>
#include <optional>

namespace trp::ui {

class TInterface {
public:
    // Keeps the folder unless it is blank after trimming (then nothing will load).
    explicit TInterface(const QString& PathImages);
    static std::unique_ptr<TInterface> Create(const QString& PathImages);

    // Loads "fundotrp.jpg", "submenu.jpg" and "menu.jpg", in that order. A missing
    // file leaves its picture empty. A damaged file stops the loading there: the
    // pictures before it stay, the ones after it are not read; the result is then
    // false (nothing is reported to the user, the screens fall back to their colour).
    bool LoadImages();

    // The loaded picture, or nullptr when there is none.
    const QPixmap* ImageMainTRP() const;   // main views, their order search, called tickets
    const QPixmap* ImageMain() const;      // order search dialog, help screen, setup dialog
    const QPixmap* ImageMainMenu() const;  // confirmation dialog and message box

    const QString& PathImages() const { return FPathImages; }

    // The file of that name in the folder; when the exact name is missing, a file
    // whose name differs only in letter case (folders copied from Windows). Empty
    // when there is none.
    static QString LocalizarArquivo(const QString& pasta, const QString& nome);

private:
    QString FPathImages;
    std::optional<QPixmap> FImageMainTRP;
    std::optional<QPixmap> FImageMain;
    std::optional<QPixmap> FImageMainMenu;
};

// The skin in force for every screen. Until start-up installs one, an empty skin
// (no pictures) answers, so a screen never needs to check.
TInterface& Interface();
// Installs the skin (not owned; nullptr puts the empty one back).
void definirInterface(TInterface* interface);

}  // namespace trp::ui
