#include "app/aplicacionquil.h"

#include "app/traduccionqt.h"
#include "common/errores.h"
#include "common/mensajes.h"

#include <QFont>

namespace {
// The windows were drawn in Segoe UI at 9 points, the Windows interface font; other
// platforms keep their desktop's font, and the layouts make room for it. A desktop set to a
// larger size keeps it.
void EstablecerLetraInterfaz()
{
#ifdef Q_OS_WIN
    QFont letra = QApplication::font();
    letra.setFamilies({QStringLiteral("Segoe UI")});
    letra.setPointSizeF(qMax(letra.pointSizeF(), 9.0));
    QApplication::setFont(letra);
#endif
}
}  // namespace

TAplicacionQuil::TAplicacionQuil(int& argc, char** argv) : QApplication(argc, argv)
{
    InstalarTraduccionQt(*this);
    EstablecerLetraInterfaz();
}

bool TAplicacionQuil::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportarErrorGeneral(error);
    } catch (...) {
        ReportarErrorGeneral(EError(QStringLiteral("Error desconocido")));
    }
    return false;
}

void ReportarErrorGeneral(const std::exception& AError)
{
    // A handler that threw half-way left its busy cursor on; the operator must get the arrow
    // back before reading the report.
    CursorNormal();
    MensajeExcepcion(AError, QStringLiteral("Ocurrio un error inesperado."));
}
