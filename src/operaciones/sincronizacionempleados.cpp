/*
 * Two synchronisation passes share Recorrer, which steps through the employees with progress and
 * cancel checks and logs how far a cancelled pass got. EnviarUno sends one clock user to the
 * server unless the server already has it and overwriting is off. EscribirUno fetches one employee
 * from the server and saves it as a clock user. Each pass builds its own server connection from
 * AModelo. The server-to-clock pass also keeps the clock connected through TConexionReloj for its
 * whole run.
 */
#include "operaciones/sincronizacionempleados.h"

#include "clock/conexionreloj.h"
#include "clock/personal.h"
#include "clock/reloj.h"
#include "operaciones/controloperacion.h"
#include "server/erroresrest.h"
#include "server/servidorpropio.h"
#include "server/ugral.h"

#include <functional>

namespace {
// Fills the text's %1 with the employee code.
QString Linea(const char* AFormato, qint32 ACodigo)
{
    return QString::fromUtf8(AFormato).arg(ACodigo);
}

// Walks ATotal employees, one call of AUnEmpleado each, with the progress over the total
// plus one as the taskbar has always shown it. The cancel is looked at between employees
// only: one that was started is finished and logged.
void Recorrer(qsizetype ATotal, const QString& AFase, QStringList& ALog, TControlOperacion& AControl,
              const std::function<void(qsizetype)>& AUnEmpleado)
{
    // Example: 10 employees make a total of 11, so the loop itself takes the progress at most to
    // 10 of 11.
    AControl.Fase(AFase, ATotal + 1);
    qsizetype hechos = 0;
    try {
        while (hechos < ATotal) {
            AControl.RevisarCancelacion();
            // Any exception from AUnEmpleado other than ECancelada leaves without the cancel log
            // line and ends the pass at this employee.
            AUnEmpleado(hechos);
            ++hechos;
            // Progress is reported only after an employee is finished, so hechos counts finished
            // ones, which is the number the cancel line reports.
            AControl.Avanzar(hechos);
        }
    } catch (const ECancelada&) {
        ALog << QStringLiteral("Sincronización detenida por el operador: %1 de %2 empleados procesados; "
                               "los demás no se tocaron")
                    .arg(hechos)
                    .arg(ATotal);
        throw;
    }
}

void EnviarUno(TQuilServerMethodsClient& AServidor, const TUsuarioSincronizar& AUsuario, bool ASobrescribir,
               TDatosEmpleado& ADatos, QStringList& ALog)
{
    // The server is asked about the code even when overwriting. Only an existing code with
    // overwriting off skips the send.
    if (AServidor.ExisteEmpleado(AUsuario.Codigo) && !ASobrescribir) {
        ALog << Linea("Ya existe el empleado codigo %1 en el sistema web", AUsuario.Codigo);
        return;
    }
    ADatos.Codigo = AUsuario.Codigo;
    ADatos.Nombre = AUsuario.Nombre;
    ADatos.Tarjeta = AUsuario.Tarjeta;
    ALog << Linea(AServidor.ActualizarEmpleado(ADatos.ObjetoJSON()) ? "Se actualizo el empleado codigo %1"
                                                                   : "Ocurrió un problema al actualizar el empleado codigo %1",
                  ADatos.Codigo);
}

void EscribirUno(TQuilServerMethodsClient& AServidor, TPersonal& APersonal, qint32 ACodigo, QStringList& ALog)
{
    const std::optional<QJsonObject> respuesta = AServidor.InfoEmpleado(ACodigo);
    // A missing answer raises and ends the pass. A clock that refuses to save only adds a log
    // line, and the pass goes on.
    if (!respuesta)
        throw EErrorRespuestaRest(Linea("El servidor no tiene datos del empleado codigo %1", ACodigo));
    const TDatosEmpleado datos = TDatosEmpleado::DesdeJSON(*respuesta);
    APersonal.LlenarComoEmpleado(datos.Codigo, datos.NombreCompleto, datos.Tarjeta);
    ALog << Linea(APersonal.Guardar() ? "Se actualizo el empleado codigo %1 en el reloj"
                                      : "Ocurrió un problema al actualizar el empleado codigo %1 en el reloj",
                  datos.Codigo);
}
}  // namespace

void SincronizarRelojAServidor(const TConexionRest& AModelo, const std::vector<TUsuarioSincronizar>& AUsuarios,
                               bool ASobrescribir, QStringList& ALog, TControlOperacion& AControl)
{
    TServidorPropio servidor(AModelo);
    // One record for the pass, refilled per user: what the clock does not know stays zero
    // or empty, and the server keeps its own values for those.
    TDatosEmpleado datos;
    Recorrer(static_cast<qsizetype>(AUsuarios.size()), QStringLiteral("Enviando empleados al servidor web"), ALog,
             AControl, [&](qsizetype i) { EnviarUno(servidor.Client(), AUsuarios[i], ASobrescribir, datos, ALog); });
}

void SincronizarServidorAReloj(const TConexionRest& AModelo, TReloj& AReloj, const std::vector<qint32>& ACodigos,
                               QStringList& ALog, TControlOperacion& AControl)
{
    TServidorPropio servidor(AModelo);
    // The clock connection lives as long as this scope, covering every employee written in the
    // pass.
    TConexionReloj conexion(AReloj);
    Recorrer(static_cast<qsizetype>(ACodigos.size()), QStringLiteral("Escribiendo empleados en el reloj"), ALog, AControl,
             [&](qsizetype i) { EscribirUno(servidor.Client(), AReloj.Personal(), ACodigos[i], ALog); });
}
