// Draws the program's own pictures: the keys' and arrows' PNG resources, the title
// bar pictures and the default skin. Run it again after changing a drawing:
//   trp-gerar-figuras <src/ui/figuras> <skin/Imagem>
// The results are committed, so building the program never needs this tool.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cstdio>
#include <functional>

namespace {

// How a glyph is drawn: its soft shadow, in full, or pale (the disabled key's picture).
enum class Tom { Sombra, Cheio, Palido };
using Desenho = std::function<void(QPainter&, Tom)>;

// Colour of the full-tone glyphs. corDoTom returns it for Tom::Cheio.
const QColor kBranco(255, 255, 255);
const QColor kAzulEscuro(24, 78, 140);  // arrows on the light navigation face

// White glyphs on the blue keys; the pale one fades into the button.
QColor corDoTom(Tom tom) {
    // Sombra is a translucent black and Palido a translucent white. Cheio falls out of the switch
    // to opaque white.
    switch (tom) {
    case Tom::Sombra: return QColor(0, 0, 0, 70);
    case Tom::Palido: return QColor(255, 255, 255, 110);
    case Tom::Cheio: break;
    }
    return kBranco;
}

// Premultiplied ARGB filled with transparent, so every pixel not painted stays transparent in the
// saved PNG.
QImage novaImagem(int largura, int altura) {
    QImage img(largura, altura, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// A quality of -1 leaves the writer's default; JPEGs pass their own. On failure it reports the
// path on stderr and returns false, so the caller decides whether to go on.
bool salvar(const QImage& img, const QString& pasta, const QString& nome, const char* formato = "PNG",
            int qualidade = -1) {
    const QString caminho = QDir(pasta).filePath(nome);
    if (!img.save(caminho, formato, qualidade)) {
        std::fprintf(stderr, "não gravou %s\n", qPrintable(caminho));
        return false;
    }
    return true;
}

// For Cheio the glyph is first drawn in its shadow tone, 1.2 px lower, and then in full on top.
// That order keeps the shadow underneath. Palido and Sombra images get no shadow.
QImage desenhar(int tamanho, Tom tom, const Desenho& desenho) {
    QImage img = novaImagem(tamanho, tamanho);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (tom == Tom::Cheio) {  // a soft dark copy one pixel down lifts the glyph off the blue face
        p.save();
        p.translate(0, 1.2);
        desenho(p, Tom::Sombra);
        p.restore();
    }
    desenho(p, tom);
    return img;
}

// Keys: 32 x 32 white glyphs for the blue keyboard keys.
void enter(QPainter& p, Tom tom) {
    // Return key: a stem runs down from (25, 6) and curves left along y = 21 to x = 9, ending in a
    // chevron whose tip is at (8, 21).
    const QColor c = corDoTom(tom);
    QPen pen(c, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath haste;
    haste.moveTo(25, 6);
    haste.lineTo(25, 18);
    haste.quadTo(25, 21, 22, 21);
    haste.lineTo(9, 21);
    p.drawPath(haste);
    QPainterPath ponta;
    ponta.moveTo(14, 15);
    ponta.lineTo(8, 21);
    ponta.lineTo(14, 27);
    p.drawPath(ponta);
}

void seta(QPainter& p, Tom tom) {
    // Backspace key: an outline pointed at (3, 16) with rounded right corners, and a cross drawn
    // between x = 15 and x = 24 inside it.
    const QColor c = corDoTom(tom);
    QPainterPath corpo;
    corpo.moveTo(3, 16);
    corpo.lineTo(11, 7);
    corpo.lineTo(28, 7);
    corpo.quadTo(30, 7, 30, 9);
    corpo.lineTo(30, 23);
    corpo.quadTo(30, 25, 28, 25);
    corpo.lineTo(11, 25);
    corpo.closeSubpath();
    p.setPen(QPen(c, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(corpo);
    p.setPen(QPen(c, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 11.5), QPointF(24, 20.5));
    p.drawLine(QPointF(24, 11.5), QPointF(15, 20.5));
}

void borracha(QPainter& p, Tom tom) {
    const QColor c = corDoTom(tom);
    // The eraser is drawn rotated -35 degrees about (16, 15). restore() puts the axes back so the
    // floor line at y = 28 stays level.
    p.save();
    p.translate(16, 15);
    p.rotate(-35);
    const QRectF corpo(-12, -6, 24, 12);
    p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(corpo, 2, 2);
    QColor preenchido = c;
    // The left 10 px of the body are filled at 75 % of the tone's alpha, truncated to an int: 255
    // becomes 191, 110 becomes 82 and 70 becomes 52.
    preenchido.setAlpha(c.alpha() * 0.75);
    p.setBrush(preenchido);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(-12, -6, 10, 12), 2, 2);
    p.restore();
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9, 28), QPointF(27, 28));
}

// A red disc with a white cross; pale, both fade into the button.
void cancelar(QPainter& p, Tom tom) {
    // Only the shadow tone uses corDoTom, and it is a plain disc with no cross. The full and pale
    // tones use their own colours.
    const bool palido = tom == Tom::Palido;
    p.setPen(tom == Tom::Sombra ? Qt::NoPen : QPen(palido ? QColor(255, 255, 255, 120) : kBranco, 2));
    p.setBrush(tom == Tom::Sombra ? corDoTom(tom) : (palido ? QColor(255, 255, 255, 70) : QColor(214, 48, 49)));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    if (tom == Tom::Sombra) return;
    p.setPen(QPen(palido ? QColor(255, 255, 255, 150) : kBranco, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
}

// Navigation arrows: 32 x 32, dark blue on the light face.
Desenho flecha(qreal angulo) {
    // The tone is ignored, so every arrow comes out dark blue whatever desenhar passes. The angle
    // turns the up-pointing shape clockwise about the centre: 90 points right, 180 down.
    return [angulo](QPainter& p, Tom) {
        const QColor c = kAzulEscuro;
        p.save();
        p.translate(16, 16);
        p.rotate(angulo);
        QPainterPath f;
        f.moveTo(0, -11);
        f.lineTo(11, 1);
        f.lineTo(4.5, 1);
        f.lineTo(4.5, 11);
        f.lineTo(-4.5, 11);
        f.lineTo(-4.5, 1);
        f.lineTo(-11, 1);
        f.closeSubpath();
        p.setPen(QPen(c.darker(130), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(c);
        p.drawPath(f);
        p.restore();
    };
}

// Every key gets NAME.png in full and NAMED.png pale. Using &= writes every file even after one
// fails and reports false at the end.
bool gerarTeclas(const QString& pasta) {
    struct Tecla {
        const char* nome;
        Desenho desenho;
    };
    const Tecla teclas[] = {{"ENTER", enter}, {"SETA", seta}, {"ERASER", borracha}, {"CANCEL", cancelar}};
    bool ok = true;
    for (const Tecla& t : teclas) {
        ok &= salvar(desenhar(32, Tom::Cheio, t.desenho), pasta, QString::fromLatin1(t.nome) + ".png");
        ok &= salvar(desenhar(32, Tom::Palido, t.desenho), pasta, QString::fromLatin1(t.nome) + "D.png");
    }
    const std::pair<const char*, qreal> flechas[] = {{"BTNUP", 0}, {"BTNRIGHT", 90}, {"BTNDOWN", 180}, {"BTNLEFT", 270}};
    // The arrows sit on a light face: drawn without the shadow of the white glyphs.
    for (const auto& [nome, angulo] : flechas)
        ok &= salvar(desenhar(32, Tom::Palido, flecha(angulo)), pasta, QString::fromLatin1(nome) + ".png");
    return ok;
}

// Title bar: a light silver-blue strip (the caption is grey and the program name navy).
QImage barra() {
    // RGB32 without alpha, which is fine because fillRect covers every pixel. The gradient jumps
    // between stops 0.48 and 0.52, splitting the strip into a lighter top and a darker bottom. A
    // white top row and a darker bottom row frame it.
    QImage img(1024, 31, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 31);
    g.setColorAt(0.0, QColor(250, 252, 255));
    g.setColorAt(0.48, QColor(226, 234, 244));
    g.setColorAt(0.52, QColor(211, 222, 236));
    g.setColorAt(1.0, QColor(190, 205, 224));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(255, 255, 255));
    p.drawLine(0, 0, 1023, 0);
    p.setPen(QColor(130, 150, 178));
    p.drawLine(0, 30, 1023, 30);
    return img;
}

QImage icone() {
    QImage img = novaImagem(20, 20);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 20);
    g.setColorAt(0, QColor(94, 174, 255));
    g.setColorAt(1, QColor(28, 110, 200));
    p.setPen(QPen(QColor(20, 70, 140), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 4, 4);
    // A serving dome: what leaves the kitchen.
    p.setPen(Qt::NoPen);
    p.setBrush(kBranco);
    QPainterPath cupula;
    cupula.moveTo(3.5, 14);
    // The dome is a curve from (3.5, 14) to (16.5, 14) closed along its base. It sits on a 2 px
    // plate, with a small knob at the top.
    cupula.cubicTo(3.5, 6.5, 16.5, 6.5, 16.5, 14);
    cupula.closeSubpath();
    p.drawPath(cupula);
    p.drawRoundedRect(QRectF(2.5, 14.5, 15, 2), 1, 1);
    p.drawEllipse(QRectF(8.6, 5.2, 2.8, 2.8));
    return img;
}

QImage fechar() {
    QImage img = novaImagem(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(168, 32, 32), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    return img;
}

QImage minimizar() {
    QImage img = novaImagem(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 50, 70), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 12), QPointF(12.5, 12));
    return img;
}

// 13 x 13 clock face. Both hands start at the centre (6.5, 6.5): one points straight up and one
// lower right.
QImage relogio() {
    QImage img = novaImagem(13, 13);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 45, 70), 1.3));
    p.setBrush(kBranco);
    p.drawEllipse(QRectF(0.7, 0.7, 11.6, 11.6));
    p.setPen(QPen(QColor(30, 45, 70), 1.3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6.5, 6.5), QPointF(6.5, 3));
    p.drawLine(QPointF(6.5, 6.5), QPointF(9, 7.8));
    return img;
}

QImage informacao() {
    QImage img = novaImagem(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(12, 10, 22);
    g.setColorAt(0, QColor(120, 190, 255));
    g.setColorAt(1, QColor(24, 100, 196));
    p.setPen(QPen(kBranco, 1.6));
    p.setBrush(g);
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    p.setPen(Qt::NoPen);
    p.setBrush(kBranco);
    p.drawEllipse(QRectF(14, 7, 4.4, 4.4));
    p.drawRoundedRect(QRectF(13.8, 13.5, 4.6, 12), 1.5, 1.5);
    return img;
}

bool gerarBarra(const QString& pasta) {
    // && stops at the first picture that fails to save, so later ones are not written.
    return salvar(barra(), pasta, "BARRA.png") && salvar(icone(), pasta, "ICONE.png") &&
           salvar(fechar(), pasta, "FECHAR.png") && salvar(minimizar(), pasta, "MINIMIZAR.png") &&
           salvar(relogio(), pasta, "RELOGIO.png") && salvar(informacao(), pasta, "INFORMACAO.png");
}

// Skin: dark, quiet backgrounds that let the black panels and blue buttons stand out.
void grao(QImage& img, int intensidade) {
    // A faint grain keeps large gradients from banding once saved as JPEG.
    QRandomGenerator rng(1024);
    // The fixed seed gives the same grain on every run. Each channel moves by d in [-intensidade,
    // intensidade]: intensidade = 2 gives bounded(5) - 2, so -2 to 2, clamped to 0..255. The QRgb
    // cast on scanLine requires a 32-bit format, which fundo's RGB32 provides.
    for (int y = 0; y < img.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int d = int(rng.bounded(2 * intensidade + 1)) - intensidade;
            const QRgb c = linha[x];
            linha[x] = qRgb(qBound(0, qRed(c) + d, 255), qBound(0, qGreen(c) + d, 255), qBound(0, qBlue(c) + d, 255));
        }
    }
}

QImage fundo(int largura, int altura, QColor centro, QColor borda, QColor brilho) {
    QImage img(largura, altura, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // For 1024 x 768, the radial centre is at (512, 268.8) with radius 0.8 * 1024 = 819.2.
    QRadialGradient g(largura * 0.5, altura * 0.35, std::max(largura, altura) * 0.8);
    g.setColorAt(0, centro);
    g.setColorAt(1, borda);
    p.fillRect(img.rect(), g);
    // A soft light from the top, as on a lit counter.
    QLinearGradient luz(0, 0, 0, altura * 0.45);
    luz.setColorAt(0, brilho);
    QColor fim = brilho;
    fim.setAlpha(0);
    luz.setColorAt(1, fim);
    // The light covers the top 45 % of the image (345 rows for 768) and fades to transparent at
    // its bottom edge.
    p.fillRect(QRect(0, 0, largura, int(altura * 0.45)), luz);
    // Thin diagonal lines, barely visible.
    p.setPen(QPen(QColor(255, 255, 255, 7), 1));
    // Starting at x = -altura makes the 45-degree lines, each from (x, altura) to (x + altura, 0)
    // and 14 px apart, cover the left part of the image too.
    for (int x = -altura; x < largura; x += 14) p.drawLine(x, altura, x + altura, 0);
    // The painter must finish before grao rewrites the pixels directly.
    p.end();
    grao(img, 2);
    return img;
}

bool gerarPele(const QString& pasta) {
    // All three backgrounds are saved as JPEG at quality 90; && stops at the first failure.
    return salvar(fundo(1024, 768, QColor(34, 48, 66), QColor(8, 12, 18), QColor(90, 130, 180, 40)), pasta,
                  "fundotrp.jpg", "JPG", 90) &&
           salvar(fundo(640, 480, QColor(30, 52, 60), QColor(10, 16, 20), QColor(90, 170, 180, 45)), pasta,
                  "submenu.jpg", "JPG", 90) &&
           salvar(fundo(558, 239, QColor(28, 58, 104), QColor(8, 16, 34), QColor(120, 170, 240, 60)), pasta,
                  "menu.jpg", "JPG", 90);
}

}  // namespace

int main(int argc, char** argv) {
    // The platform is chosen when the application object is created, so this variable has to be
    // set first. It lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Exit codes: 2 for wrong usage, 1 when any file fails to save, 0 on success.
    if (argc != 3) {
        std::fprintf(stderr, "uso: %s <pasta das figuras PNG> <pasta da pele>\n", argv[0]);
        return 2;
    }
    const QString figuras = QString::fromLocal8Bit(argv[1]);
    const QString pele = QString::fromLocal8Bit(argv[2]);
    // The mkpath results are not checked. A folder that could not be made shows up later as a
    // failed save.
    QDir().mkpath(figuras);
    QDir().mkpath(pele);
    // && skips the title bar pictures and the skin once the key pictures fail.
    const bool ok = gerarTeclas(figuras) && gerarBarra(figuras) && gerarPele(pele);
    return ok ? 0 : 1;
}
