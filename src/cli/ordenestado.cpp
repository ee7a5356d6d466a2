// estado: the clock's status report and its totals of users and punches, read as the clock
// window reads them; the lines its memo shows.
#include "cli/contextocli.h"
#include "cli/errorescli.h"
#include "cli/ordenescli.h"
#include "cli/progresoconsola.h"
#include "cli/relojcli.h"
#include "cli/salidacli.h"
#include "clock/reloj.h"
#include "common/formato.h"
#include "operaciones/informacionreloj.h"

namespace {
int Ejecutar(const TInvocacionCli& AInvocacion, TContextoCli& AContexto)
{
    const TDatosReloj datos = ResolverReloj(AInvocacion.Argumentos.at(0), AContexto.Modulo());
    QStringList lineas;
    {
        TRelojConectado reloj(datos);
        TProgresoConsola progreso;
        TControlOperacion control([&](const TAvanceOperacion& AAvance) { progreso.Avance(AAvance); });
        LeerInformacionReloj(reloj.Reloj(), control);
        lineas = reloj.Reloj().DeviceStatus().Lineas();
    }
    int rechazos = 0;
    for (const QString& linea : lineas) {
        EscribirRegistro({linea});
        rechazos += linea.startsWith(QLatin1String("! ")) ? 1 : 0;
    }
    // The report is written whole; a clock that refused part of it must not pass for a
    // healthy one.
    if (rechazos > 0)
        throw EFalloCli(Formatear(QStringLiteral("El reloj %s no respondió %d consultas del informe"),
                                  {datos.Nombre(), rechazos}));
    return CodigoSalida::Exito;
}
}  // namespace

TOrdenCli OrdenEstado()
{
    return TOrdenCli{
        QStringLiteral("estado"),
        {QStringLiteral("RELOJ")},
        {},
        QStringLiteral("el informe de estado de un reloj"),
        QStringLiteral("Escribe el informe de estado del reloj (firmware, número de serie, código de producto,\n"
                       "fecha y hora, contadores) y después los totales de usuarios y de registros, una línea\n"
                       "cada cosa, como los muestra la ventana del reloj. Una consulta que el reloj rechaza\n"
                       "(también las del horario de verano y de los parámetros, que de otro modo no escriben\n"
                       "nada) sale como línea \"! ...\" y la orden falla."),
        Ejecutar,
    };
}
