/*
 * Opens one emulated clock and, when asked, sets it to serve. The constructor makes the folder,
 * takes its lock file and opens the SQLite store. Abrir loads the state, applies the serial and
 * the raw parameters, builds the engine, and runs imports and seeds in one store batch that is
 * undone as a whole if anything throws. Escuchar arms the injected faults and creates the TCP
 * server with the link's speed and latency. It also routes the failure and log callbacks to the
 * owner's and adds the random puncher when asked.
 */
#include "relojsim.h"

#include "almacensqlite.h"
#include "bitacorasim.h"
#include "clock/sdk/codigosreloj.h"
#include "clock/sdk/motorreloj.h"
#include "clock/sdk/sembradoreloj.h"
#include "common/seam.h"
#include "importacionsim.h"
#include "marcadorsim.h"
#include "servidorsim.h"

#include <QDir>
#include <QLockFile>

namespace {
// Imports and seeds, each refused as a whole when the clock does not take it.
void Cargar(TMotorReloj& AMotor, const TOpcionesSim& o)
{
    // Any code other than Ok becomes an EImportacion naming the option or file. Only
    // EspacioInsuficiente is told apart; every other code is reported as invalid values.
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
    // --devid goes through SetDeviceInfo and is skipped when the clock already holds that number.
    if (o.DevID != 0 && o.DevID != AMotor.Estado().Parametros[ParametroDevID])
        exigir(AMotor.SetDeviceInfo(ParametroDevID, o.DevID), QStringLiteral("--devid"));
    for (const QString& f : o.ImportarUsuarios)
        exigir(AMotor.AgregarUsuarios(LeerUsuariosImportados(f)), f);
    for (const QString& f : o.ImportarMarcaciones)
        exigir(AMotor.AgregarMarcaciones(LeerMarcacionesImportadas(f)), f);

    const TEstadoReloj& e = AMotor.Estado();
    const QDate hoy = Seam().Ahora().date();
    // Each seeder gets its own seed, derived from the machine number and offset by 0, 1 or 2.
    const auto semilla = static_cast<quint32>(e.Parametros[ParametroDevID]);
    int usuarios = o.SembrarUsuarios;
    // A punch seed on a clock with no users first raises the user target to
    // UsuariosParaMarcaciones, so the seeded punches have users.
    if (o.SembrarMarcaciones > static_cast<int>(e.Marcaciones.size()) && e.Usuarios.empty())
        usuarios = qMax(usuarios, UsuariosParaMarcaciones(o.SembrarMarcaciones));
    if (usuarios > static_cast<int>(e.Usuarios.size())) {
        // New seeded users start after the highest numeric enrollment present: with users 1, 2 and
        // 7, primero is 8. Non-numeric codes read as 0 and do not move it.
        int primero = 1;
        for (const auto& u : e.Usuarios)
            primero = qMax(primero, u.Enrolamiento.toInt() + 1);
        exigir(AMotor.AgregarUsuarios(SembrarUsuarios(usuarios - static_cast<int>(e.Usuarios.size()),
                                                      primero, semilla)),
               QStringLiteral("--seed-users"));
    }
    // Seeds fill up to the target rather than adding that many. A clock with 900 punches and
    // --seed-punches 1000 gets 100 more, and running the same command again adds none.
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
}  // namespace

TRelojSim::TRelojSim(const TOpcionesSim& AOpciones) : FOpciones(AOpciones)
{
    const TOpcionesSim& o = FOpciones;
    if (!QDir().mkpath(o.Carpeta))
        throw ERelojSim(QStringLiteral("no se puede crear la carpeta de datos %1").arg(o.Carpeta).toStdString());
    const QDir carpeta(o.Carpeta);
    FCandado = std::make_unique<QLockFile>(carpeta.filePath(QStringLiteral("reloj.lock")));
    FCandado->setStaleLockTime(0);
    // With setStaleLockTime(0), age alone never makes the lock stale, and tryLock(0) does not
    // wait, so a second emulator on the same folder fails at once.
    if (!FCandado->tryLock(0))
        throw ERelojSim(QStringLiteral("la carpeta de datos %1 está en uso por otro quil-reloj-sim")
                            .arg(o.Carpeta).toStdString());
    FAlmacen = std::make_unique<TAlmacenSqlite>(carpeta.filePath(QStringLiteral("reloj.sqlite3")));
    Abrir();
}

TRelojSim::~TRelojSim() = default;

void TRelojSim::Abrir()
{
    const TOpcionesSim& o = FOpciones;
    // Nuevo is asked before loading. The folder serial is written only when the clock is born, so
    // a later run keeps the stored serial.
    const bool nacido = FAlmacen->Nuevo();
    TEstadoReloj estado = FAlmacen->Cargar(o.DevID != 0 ? o.DevID : o.DevIDNuevo);
    if (nacido && !o.SerieNueva.isEmpty()) {
        estado.NumeroSerie = o.SerieNueva;
        FAlmacen->EstadoReemplazado(estado);
    }
    if (!o.Serie.isEmpty())
        estado.NumeroSerie = o.Serie;
    // Values a clock of another firmware may hold; the device protocol would refuse them.
    for (auto it = o.Parametros.cbegin(); it != o.Parametros.cend(); ++it)
        estado.Parametros[static_cast<size_t>(it.key())] = it.value();
    FMotor = std::make_unique<TMotorReloj>(std::move(estado));
    FMotor->EstablecerAlmacen(FAlmacen.get());
    // Everything written from here on commits together. A bad import or a failed write rolls back
    // the parameters and serial saved in the same batch, then propagates to the constructor's
    // caller.
    FAlmacen->IniciarLote();
    try {
        for (auto it = o.Parametros.cbegin(); it != o.Parametros.cend(); ++it)
            FAlmacen->ParametroGuardado(it.key(), it.value());
        if (!o.Serie.isEmpty())
            FAlmacen->SerieGuardada(o.Serie);
        Cargar(*FMotor, o);
    } catch (...) {
        FAlmacen->DeshacerLote();
        throw;
    }
    FAlmacen->TerminarLote();
}

const TEstadoReloj& TRelojSim::Estado() const
{
    return FMotor->Estado();
}

bool TRelojSim::Escuchar(QString& AError)
{
    const TOpcionesSim& o = FOpciones;
    for (auto it = o.Fallas.cbegin(); it != o.Fallas.cend(); ++it)
        FMotor->InyectarFalla(it.key(), it.value());
    FMotor->InyectarCorte(o.CortarTras);
    TServidorSim::TOpciones opciones;
    opciones.RetrasoMs = o.RetrasoMs;
    // Kilobits of a line are thousands of bits.
    opciones.BytesPorSegundo = static_cast<qint64>(o.EnlaceKbits) * 1000 / 8;
    opciones.LatenciaMs = o.LatenciaMs;
    FServidor = std::make_unique<TServidorSim>(*FMotor, FAlmacen.get(), opciones);
    // The forwarder reads AlFallar when a failure happens, so the owner may set AlFallar after
    // Escuchar; the puncher shares this forwarder.
    FServidor->AlFallar = [this](const QString& AMensaje) {
        if (AlFallar)
            AlFallar(AMensaje);
    };
    if (o.Bitacora) {
        // With several clocks, each line ends with the clock's name; the fields before it stay
        // where a reader of one clock's log finds them.
        const QString sufijo = o.Nombre.isEmpty() ? QString() : QLatin1Char(' ') + o.Nombre;
        FServidor->AlAtender = [this, sufijo](const QString& ACliente, TComandoReloj AComando, int AEstado) {
            if (AlRegistrar)
                AlRegistrar(LineaBitacora(QDateTime::currentDateTime(), ACliente, AComando, AEstado) + sufijo);
        };
    }
    if (o.MarcarCadaMs > 0) {
        FMarcador = std::make_unique<TMarcadorSim>(*FMotor, FAlmacen.get(), o.MarcarCadaMs);
        FMarcador->AlFallar = FServidor->AlFallar;
    }
    if (!FServidor->Escuchar(o.Direccion, o.Puerto, AError)) {
        AError = QStringLiteral("no se puede atender en %1:%2: %3").arg(o.Direccion).arg(o.Puerto).arg(AError);
        return false;
    }
    return true;
}

QString TRelojSim::Direccion() const
{
    return FServidor ? FServidor->Direccion() : QString();
}

// After listening on port 0 this reports the port the system chose; before Escuchar it is 0.
quint16 TRelojSim::Puerto() const
{
    return FServidor ? FServidor->Puerto() : 0;
}
