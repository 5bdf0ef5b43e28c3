/*
 * Chooses the window operations for a Qt platform name: the X11 ones on xcb when a connection
 * opens, else a fallback that does nothing.
 */
#include "platform/assembly_windows.h"

#include "platform/assembly_windows_x11.h"

namespace trp::platform {

namespace {

class NoAssemblyWindows final : public AssemblyWindows {
public:
    void DevolverFoco(const QString&, quintptr) override {}
    void ManterAcima(quintptr) override {}
    QString backend() const override { return QStringLiteral("none"); }
};

}  // namespace

std::unique_ptr<AssemblyWindows> openAssemblyWindows(const QString& qtPlatformName) {
    // A null X11 result falls through to the fallback.
    if (qtPlatformName == QLatin1String("xcb"))
        if (auto x11 = openX11AssemblyWindows()) return x11;
    return std::make_unique<NoAssemblyWindows>();
}

}  // namespace trp::platform
