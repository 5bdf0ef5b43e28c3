#include "db/fb_api.h"

#include <QString>

namespace trp::db::fb {

Firebird::IMaster* master() {
    static Firebird::IMaster* m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil* util() {
    static Firebird::IUtil* u = master()->getUtilInterface();
    return u;
}

DbError toError(const Firebird::IStatus* status) {
    std::vector<long> codes;
    const intptr_t* v = status->getErrors();
    // The vector is a list of (kind, value...) clusters ending with isc_arg_end;
    // only isc_arg_gds clusters carry status codes.
    while (v && *v != isc_arg_end) {
        const intptr_t kind = v[0];
        if (kind == isc_arg_gds) codes.push_back(static_cast<long>(v[1]));
        v += (kind == isc_arg_cstring) ? 3 : 2;
    }
    char buf[2048];
    const unsigned len = util()->formatStatus(buf, sizeof buf, const_cast<Firebird::IStatus*>(status));
    QString message = QString::fromUtf8(buf, static_cast<int>(std::min<unsigned>(len, sizeof buf)));
    while (message.endsWith(QLatin1Char('\n'))) message.chop(1);
    return DbError(std::move(codes), message);
}

}  // namespace trp::db::fb
