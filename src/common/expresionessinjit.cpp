#include "common/expresionessinjit.h"

#include <QByteArray>

void ExpresionesRegularesSinJit()
{
#if defined(Q_OS_WIN) && defined(Q_CC_MINGW)
    // Qt reads this once, when it compiles the first pattern.
    qputenv("QT_ENABLE_REGEXP_JIT", QByteArrayLiteral("0"));
#endif
}
