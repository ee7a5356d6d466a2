// quil-reloj-sim: one emulated attendance clock, served over TCP with its state in SQLite.
#include "almacensqlite.h"
#include "bitacorasim.h"
#include "clock/sdk/codigosreloj.h"
#include "clock/sdk/motorreloj.h"
#include "clock/sdk/sembradoreloj.h"
#include "common/seam.h"
#include "importacionsim.h"
#include "marcadorsim.h"
#include "opcionessim.h"
#include "servidorsim.h"
#include "volcadosim.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QTimer>
#include <memory>
#include <csignal>
#include <cstdio>

namespace {
volatile std::sig_atomic_t senalRecibida = 0;

void AlRecibirSenal(int)
{
    senalRecibida = 1;
}

int Fallar(const QString& AMensaje)
{
    std::fprintf(stderr, "quil-reloj-sim: %s\n", qPrintable(AMensaje));
    return 1;
}

void Imprimir(const QString& ALinea)
{
    std::fprintf(stdout, "%s\n", ALinea.toUtf8().constData());
    std::fflush(stdout);
}

// Imports and seeds, each refused as a whole when the clock does not take it.
void Cargar(TMotorReloj& AMotor, const TOpcionesSim& o)
{
    auto exigir = [](int ACodigo, const QString& AQue) {
        if (ACodigo != CodigoReloj::Ok)
            throw EImportacion(QStringLiteral("%1: el reloj lo rechazó con el código %2 (%3)")
                                   .arg(AQue)
                                   .arg(ACodigo)
                                   .arg(ACodigo == CodigoReloj::EspacioInsuficiente
                                            ? QStringLiteral("sin espacio")
                                            : QStringLiteral("valores no válidos"))
                                   .toStdString());
    };
    if (o.DevID != 0 && o.DevID != AMotor.Estado().Parametros[ParametroDevID])
        exigir(AMotor.SetDeviceInfo(ParametroDevID, o.DevID), QStringLiteral("--devid"));
    for (const QString& f : o.ImportarUsuarios)
        exigir(AMotor.AgregarUsuarios(LeerUsuariosImportados(f)), f);
    for (const QString& f : o.ImportarMarcaciones)
        exigir(AMotor.AgregarMarcaciones(LeerMarcacionesImportadas(f)), f);

    const TEstadoReloj& e = AMotor.Estado();
    const QDate hoy = Seam().Ahora().date();
    const auto semilla = static_cast<quint32>(e.Parametros[ParametroDevID]);
    int usuarios = o.SembrarUsuarios;
    if (o.SembrarMarcaciones > static_cast<int>(e.Marcaciones.size()) && e.Usuarios.empty())
        usuarios = qMax(usuarios, UsuariosParaMarcaciones(o.SembrarMarcaciones));
    if (usuarios > static_cast<int>(e.Usuarios.size())) {
        int primero = 1;
        for (const auto& u : e.Usuarios)
            primero = qMax(primero, u.Enrolamiento.toInt() + 1);
        exigir(AMotor.AgregarUsuarios(SembrarUsuarios(usuarios - static_cast<int>(e.Usuarios.size()),
                                                      primero, semilla)),
               QStringLiteral("--seed-users"));
    }
    if (o.SembrarMarcaciones > static_cast<int>(e.Marcaciones.size())) {
        exigir(AMotor.AgregarMarcaciones(SembrarMarcaciones(
                   e.Usuarios, o.SembrarMarcaciones - static_cast<int>(e.Marcaciones.size()), hoy,
                   semilla + 1)),
               QStringLiteral("--seed-punches"));
    }
    if (o.SembrarOperaciones > static_cast<int>(e.Operaciones.size())) {
        exigir(AMotor.AgregarOperaciones(SembrarOperaciones(
                   o.SembrarOperaciones - static_cast<int>(e.Operaciones.size()),
                   e.Parametros[ParametroDevID], hoy, semilla + 2)),
               QStringLiteral("--seed-oplog"));
    }
}

int Servir(QCoreApplication& AApp, TMotorReloj& AMotor, TAlmacenSqlite& AAlmacen,
           const TOpcionesSim& o)
{
    for (auto it = o.Fallas.cbegin(); it != o.Fallas.cend(); ++it)
        AMotor.InyectarFalla(it.key(), it.value());
    AMotor.InyectarCorte(o.CortarTras);
    TServidorSim::TOpciones opciones;
    opciones.RetrasoMs = o.RetrasoMs;
    TServidorSim servidor(AMotor, &AAlmacen, opciones);
    int salida = 0;
    servidor.AlFallar = [&](const QString& AMensaje) {
        salida = Fallar(AMensaje);
        AApp.quit();
    };
    if (o.Bitacora) {
        servidor.AlAtender = [](const QString& ACliente, TComandoReloj AComando, int AEstado) {
            Imprimir(LineaBitacora(QDateTime::currentDateTime(), ACliente, AComando, AEstado));
        };
    }
    std::unique_ptr<TMarcadorSim> marcador;
    if (o.MarcarCadaMs > 0) {
        marcador = std::make_unique<TMarcadorSim>(AMotor, &AAlmacen, o.MarcarCadaMs);
        marcador->AlFallar = servidor.AlFallar;
    }
    QString error;
    if (!servidor.Escuchar(o.Direccion, o.Puerto, error))
        return Fallar(QStringLiteral("no se puede atender en %1:%2: %3").arg(o.Direccion).arg(o.Puerto).arg(error));
    std::signal(SIGINT, AlRecibirSenal);
    std::signal(SIGTERM, AlRecibirSenal);
    // Signals only raise a flag; the event loop looks at it, so shutting down runs outside the
    // handler and closes the store properly.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, &AApp, [&] {
        if (senalRecibida)
            AApp.quit();
    });
    vigia.start(50);
    Imprimir(QStringLiteral("listening on %1:%2").arg(servidor.Direccion()).arg(servidor.Puerto()));
    AApp.exec();
    return salida;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quil-reloj-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUIL_RELOJ_SIM_VERSION));
    TOpcionesSim o;
    QString error;
    if (!LeerOpcionesSim(QCoreApplication::arguments(), o, error))
        return error.isEmpty() ? 0 : Fallar(error);

    if (!QDir().mkpath(o.Carpeta))
        return Fallar(QStringLiteral("no se puede crear la carpeta de datos %1").arg(o.Carpeta));
    const QDir carpeta(o.Carpeta);
    // One emulator per folder: two would each hold the clock in memory and overwrite the other.
    QLockFile candado(carpeta.filePath(QStringLiteral("reloj.lock")));
    candado.setStaleLockTime(0);
    if (!candado.tryLock(0))
        return Fallar(QStringLiteral("la carpeta de datos %1 está en uso por otro quil-reloj-sim").arg(o.Carpeta));
    try {
        TAlmacenSqlite almacen(carpeta.filePath(QStringLiteral("reloj.sqlite3")));
        TEstadoReloj estado = almacen.Cargar(o.DevID != 0 ? o.DevID : 1);
        // Values a clock of another firmware may hold; the device protocol would refuse them.
        for (auto it = o.Parametros.cbegin(); it != o.Parametros.cend(); ++it)
            estado.Parametros[static_cast<size_t>(it.key())] = it.value();
        if (!o.Serie.isEmpty())
            estado.NumeroSerie = o.Serie;
        TMotorReloj motor(std::move(estado));
        motor.EstablecerAlmacen(&almacen);
        almacen.IniciarLote();
        try {
            for (auto it = o.Parametros.cbegin(); it != o.Parametros.cend(); ++it)
                almacen.ParametroGuardado(it.key(), it.value());
            if (!o.Serie.isEmpty())
                almacen.SerieGuardada(o.Serie);
            Cargar(motor, o);
        } catch (...) {
            almacen.DeshacerLote();
            throw;
        }
        almacen.TerminarLote();
        if (o.Volcar) {
            for (const QString& linea : VolcadoReloj(motor.Estado()))
                Imprimir(linea);
            return 0;
        }
        if (!o.Escuchar)
            return 0;
        return Servir(app, motor, almacen, o);
    } catch (const EImportacion& e) {
        return Fallar(QString::fromStdString(e.what()));
    } catch (const ESQLiteError& e) {
        return Fallar(QString::fromStdString(e.what()));
    }
}
