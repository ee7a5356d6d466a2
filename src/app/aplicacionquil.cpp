#include "app/aplicacionquil.h"

#include "app/traduccionqt.h"
#include "common/errores.h"
#include "common/mensajes.h"

TAplicacionQuil::TAplicacionQuil(int& argc, char** argv) : QApplication(argc, argv)
{
    InstalarTraduccionQt(*this);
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
