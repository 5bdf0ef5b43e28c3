/*
 * Picks a Qt scale factor from the X screen's size before the QApplication is built.
 * AjustarEscalaDaTela reads the option and the environment, and opens an X11ScreenSize only when a
 * factor might be set. It passes what it found to EscolherEscala, which applies the precedence and
 * asks FatorDeEscala for the number. It then exports QT_SCALE_FACTOR and logs the reason.
 */
#include "app/escala_tela.h"

#include "services/registro.h"

#include <QtGlobal>
#include <algorithm>

namespace trp {

namespace {

constexpr int kLarguraProjeto = 1024;
constexpr int kAlturaProjeto = 768;

// Qt draws on X11 unless told otherwise (or a Wayland session picks its own).
bool QtDesenhaNoX11(const QStringList& argumentos) {
    QString plataforma = qEnvironmentVariable("QT_QPA_PLATFORM");
    const qsizetype i = argumentos.indexOf(QLatin1String("-platform"));
    if (i >= 0 && i + 1 < argumentos.size()) plataforma = argumentos[i + 1];
    // An explicit "-platform" argument overrides QT_QPA_PLATFORM; with neither set, only a Wayland
    // session type counts as not X11.
    if (!plataforma.isEmpty()) return plataforma.startsWith(QLatin1String("xcb"));
    return qEnvironmentVariable("XDG_SESSION_TYPE") != QLatin1String("wayland");
}

}  // namespace

double FatorDeEscala(int largura, int altura) {
    if (largura <= 0 || altura <= 0) return 1;
    // Whole hundredths, in integers: 1280 × 1024 is exactly 1.25, never 1.2499….
    const long long centesimos = std::min(100LL * largura / kLarguraProjeto, 100LL * altura / kAlturaProjeto);
    return std::max(100LL, centesimos) / 100.0;
}

EscolhaDeEscala EscolherEscala(bool semEscala, const QByteArray& fatorDoUsuario, std::optional<QSize> tela) {
    // The precedence is: the user's QT_SCALE_FACTOR, then the opt-out, then an unread screen. Each
    // of these leaves fator empty, so the program exports nothing.
    if (!fatorDoUsuario.isEmpty())
        return {{}, QStringLiteral("escala da tela: QT_SCALE_FACTOR=%1 do ambiente").arg(QString::fromLocal8Bit(fatorDoUsuario))};
    if (semEscala)
        return {{}, QStringLiteral("escala da tela: desligada (%1 ou %2=1)")
                        .arg(QLatin1String(kOpcaoSemEscala), QLatin1String(kVariavelSemEscala))};
    if (!tela) return {{}, QStringLiteral("escala da tela: 1 (tamanho da tela não lido)")};
    const double fator = FatorDeEscala(tela->width(), tela->height());
    const QString tamanho = QStringLiteral("%1 × %2").arg(tela->width()).arg(tela->height());
    if (fator <= 1) return {{}, QStringLiteral("escala da tela: 1 (tela de %1)").arg(tamanho)};
    // Four significant digits give the factor's text, for example "1.25". The logged design size
    // divides the screen back: 1280 × 1024 at 1.25 gives 1024 × 819.
    const QByteArray valor = QByteArray::number(fator, 'g', 4);
    return {valor, QStringLiteral("escala da tela: %1 (tela de %2, desenho de %3 × %4)")
                       .arg(QString::fromLatin1(valor), tamanho)
                       .arg(qRound(tela->width() / fator))
                       .arg(qRound(tela->height() / fator))};
}

EscalaAjustada AjustarEscalaDaTela(const QStringList& argumentos) {
    const bool semEscala = argumentos.contains(QLatin1String(kOpcaoSemEscala)) ||
                           qEnvironmentVariable(kVariavelSemEscala) == QLatin1String("1");
    const QByteArray doUsuario = qgetenv("QT_SCALE_FACTOR");
    std::unique_ptr<platform::X11ScreenSize> leitura;
    // The screen is read only when a factor could be chosen and Qt will draw on X11; otherwise
    // leitura stays null and EscolherEscala gets no size.
    if (!semEscala && doUsuario.isEmpty() && QtDesenhaNoX11(argumentos))
        leitura = std::make_unique<platform::X11ScreenSize>();
    const EscolhaDeEscala escolha = EscolherEscala(semEscala, doUsuario, leitura ? leitura->size() : std::nullopt);
    if (!escolha.fator.isEmpty()) {
        qputenv("QT_SCALE_FACTOR", escolha.fator);
        // The X server's DPI would otherwise multiply a factor of Qt's own into it,
        // and the screen could end narrower than the design.
        if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING")) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    }
    registrarInfo(escolha.razao);
    return {escolha, std::move(leitura)};
}

void TomarOpcaoSemEscala(QStringList& argumentos) { argumentos.removeAll(QLatin1String(kOpcaoSemEscala)); }

}  // namespace trp
