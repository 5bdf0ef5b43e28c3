/*
 * Chooses how the display is kept on: the X11 way on xcb when the server of $DISPLAY answers, else
 * an object that changes nothing and says so.
 */
#include "platform/display_awake.h"

#include "platform/display_awake_x11.h"

namespace trp::platform {

namespace {

class NoDisplayAwake final : public DisplayAwake {
public:
    QString backend() const override { return QStringLiteral("none"); }
    QString description() const override { return QStringLiteral("nada alterado"); }
};

}  // namespace

std::unique_ptr<DisplayAwake> keepDisplayAwake(const QString& qtPlatformName) {
    if (qtPlatformName == QLatin1String("xcb"))
        if (auto x11 = openX11DisplayAwake()) return x11;
    return std::make_unique<NoDisplayAwake>();
}

}  // namespace trp::platform
