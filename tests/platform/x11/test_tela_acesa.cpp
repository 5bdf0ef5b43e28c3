// The display kept on, on a real X server: the screen saver is off while the object
// lives, and every setting it found is back after it, whatever they were; DPMS too
// where the server has it (the virtual server of the tests has none).

#include "platform/display_awake.h"
#include "protetor_tela_x11.h"

#include <gtest/gtest.h>

#ifdef TRP_HAVE_XCB_DPMS
#include <xcb/dpms.h>
#endif

using namespace trp::platform;
using trp::test::ConexaoX;
using trp::test::ProtetorDeTela;

namespace {

#ifdef TRP_HAVE_XCB_DPMS
// -1 when the server has no DPMS, else whether it is on.
int dpmsLigado(xcb_connection_t* c) {
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_dpms_id);
    if (!ext || !ext->present) return -1;
    xcb_dpms_info_reply_t* info = xcb_dpms_info_reply(c, xcb_dpms_info(c), nullptr);
    const int ligado = info ? info->state : -1;
    std::free(info);
    return ligado;
}
#endif

TEST(TelaAcesaX11, TheScreenSaverIsOffWhileItLivesAndEverySettingComesBack) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "no X display";
    ConexaoX x;
    ASSERT_TRUE(x.ok());
    const ProtetorDeTela antes = x.ler();

    const ProtetorDeTela casos[] = {
        {600, 60, 1, 0},   // a desktop's usual: ten minutes, blanking
        {30, 600, 0, 1},   // short, with exposures
        {0, 0, 1, 1},      // already off: stays off, and nothing else moves
    };
    for (const ProtetorDeTela& caso : casos) {
        x.definir(caso);
        ASSERT_EQ(x.ler(), caso);
#ifdef TRP_HAVE_XCB_DPMS
        const int dpmsAntes = dpmsLigado(x.conexao());
#endif
        {
            const auto acesa = keepDisplayAwake(QStringLiteral("xcb"));
            EXPECT_EQ(acesa->backend(), QStringLiteral("x11"));
            ProtetorDeTela esperado = caso;
            esperado.timeout = 0;
            EXPECT_EQ(x.ler(), esperado);
#ifdef TRP_HAVE_XCB_DPMS
            if (dpmsAntes >= 0) {
                EXPECT_EQ(dpmsLigado(x.conexao()), 0);
            }
#endif
        }
        EXPECT_EQ(x.ler(), caso);
#ifdef TRP_HAVE_XCB_DPMS
        EXPECT_EQ(dpmsLigado(x.conexao()), dpmsAntes);
#endif
    }

    // Another platform than X11 touches nothing.
    x.definir(casos[0]);
    {
        const auto nada = keepDisplayAwake(QStringLiteral("offscreen"));
        EXPECT_EQ(nada->backend(), QStringLiteral("none"));
        EXPECT_EQ(x.ler(), casos[0]);
    }
    x.definir(antes);
}

}  // namespace
