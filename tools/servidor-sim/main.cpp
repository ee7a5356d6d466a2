// quil-servidor-sim: the HR server emulator. It serves the TQuilServerMethods methods over
// HTTP with its data in SQLite, for training, for trying the client without a real server
// and for the integration tests.
#include "almacen.h"
#include "argumentos.h"
#include "semilla.h"
#include "servidorhttp.h"
#include "vigiaparada.h"

#include "common/archivotexto.h"
#include "common/expresionessinjit.h"
#include "common/salidabinaria.h"
#include "common/textocomas.h"
#include "config/versionprograma.h"

#include <QStringList>

#include <cstdio>

namespace {

// Each diagnostic goes to stderr with the program's name as prefix, in the local 8-bit encoding.
void Error(const QString& mensaje)
{
    std::fprintf(stderr, "quil-servidor-sim: %s\n", mensaje.toLocal8Bit().constData());
}

// One tab-separated line per stored upload: file name, row count and the time it was received.
int ListarSubidas(const TArgumentos& a)
{
    TAlmacenServidor almacen(a.Base);
    for (const TSubidaRecibida& s : almacen.Subidas())
        std::printf("%s\t%lld\t%s\n", s.Archivo.toLocal8Bit().constData(),
                    static_cast<long long>(s.Filas), s.Recibido.toLocal8Bit().constData());
    return 0;
}

// Takes the three add-clock positionals in order; the port goes through QString::toInt, which
// yields 0 for text that is not a number. Prints the id the store gives the new clock.
int AgregarReloj(const TArgumentos& a)
{
    TAlmacenServidor almacen(a.Base);
    const qint64 id = almacen.AgregarReloj(a.Posicionales.at(0), a.Posicionales.at(1),
                                           a.Posicionales.at(2).toInt());
    std::printf("%lld\n", static_cast<long long>(id));
    return 0;
}

// The employees as clock users, so that an emulated clock can be given the same people as
// the server (the demo does this).
int ExportarUsuarios(const TArgumentos& a)
{
    TAlmacenServidor almacen(a.Base);
    // Seeding first makes the export include the demo employees; whether SembrarDemo added
    // anything is not checked here.
    if (a.Semilla == QLatin1String("demo"))
        SembrarDemo(almacen);
    QStringList lineas;
    for (const TDatosEmpleado& e : almacen.Empleados())
        lineas << EscribirTextoComas({QString::number(e.Codigo), e.NombreCompleto, QString(), QStringLiteral("0"),
                                      QStringLiteral("1"), e.Tarjeta});
    GuardarLineas(a.Posicionales.at(0), lineas);
    // The printed count is the number of lines written, one per employee.
    std::printf("%lld\n", static_cast<long long>(lineas.size()));
    return 0;
}

int Servir(const TArgumentos& a)
{
    TVigiaParada vigia;
    TAlmacenServidor almacen(a.Base);
    // A store that already has data is kept as it is; the message is reported and serving still
    // goes on.
    if (a.Semilla == QLatin1String("demo") && !SembrarDemo(almacen))
        Error(QStringLiteral("la base ya tiene datos; --seed demo no agrega nada"));
    almacen.RechazarEmpleado(a.EmpleadoRechazado);

    TConfiguracionServidor configuracion;
    configuracion.Host = a.Host;
    configuracion.Puerto = a.Puerto;
    configuracion.Usuario = a.Usuario;
    configuracion.DuracionSesion = std::chrono::seconds(a.DuracionSesion);
    configuracion.PlazoPeticion = std::chrono::seconds(a.PlazoPeticion);
    configuracion.RechazarSubidas = a.RechazarSubidas;
    TServidorSim servidor(almacen, configuracion);
    // The port printed below is the one Enlazar returns, not the one requested.
    const int puerto = servidor.Enlazar();

    // Binding comes first, so a failure to bind throws before the watcher is armed; Dejar disarms
    // it once Escuchar has returned.
    vigia.Vigilar([&servidor] { servidor.Detener(); });
    std::printf("listening on %s:%d\n", a.Host.c_str(), puerto);
    // stdout is fully buffered when piped, so without the flush a process waiting for this line
    // would block while Escuchar runs.
    std::fflush(stdout);
    const bool ok = servidor.Escuchar();
    vigia.Dejar();
    if (!ok)
        Error(QStringLiteral("el servidor no pudo atender en el puerto %1").arg(puerto));
    return ok ? 0 : 1;
}

} // namespace

// Exit code 2 means the arguments did not parse, and 1 means serving failed or a std::exception
// escaped a command; otherwise the command's own code is returned.
int main(int argc, char** argv)
{
    SalidaEstandarBinaria();
    ExpresionesRegularesSinJit();
    QStringList argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos.append(QString::fromLocal8Bit(argv[i]));
    QString error;
    const auto a = LeerArgumentos(argumentos, error);
    if (!a) {
        Error(error + QStringLiteral(" (--help muestra el uso)"));
        return 2;
    }
    try {
        switch (a->Orden) {
        case TOrden::Ayuda:
            std::fputs(TextoAyuda().toLocal8Bit().constData(), stdout);
            return 0;
        case TOrden::Version:
            return MostrarVersionPrograma(QStringLiteral("quil-servidor-sim"));
        case TOrden::Subidas:
            return ListarSubidas(*a);
        case TOrden::AgregarReloj:
            return AgregarReloj(*a);
        case TOrden::ExportarUsuarios:
            return ExportarUsuarios(*a);
        case TOrden::Servir:
            return Servir(*a);
        }
    } catch (const std::exception& e) {
        Error(QString::fromUtf8(e.what()));  // our own messages, written in UTF-8
    }
    return 1;
}
