/*
 * Collects one clock into new files in the records folder, notes them in a state keyed by the
 * clock's serial number, and optionally uploads them and erases the clock. RecolectarReloj builds
 * a TRecoleccion whose Ejecutar runs in a fixed order: create the folders, read the clock (first
 * waiting for room in a shared memory budget when one is given), take the lock for the serial,
 * import older state, settle files left pending, save the new punches, report missing files, then
 * upload and erase. Each new file is noted Pendiente before it is written and confirmed after, so
 * a stopped run is settled by Recuperar on the next one. Anything thrown inside Ejecutar becomes
 * the result's Error, and alPaso hears a named step each time one reaches the disk.
 */
#include "cli/recoleccionreloj.h"

#include "cli/archivoasistenciacli.h"
#include "cli/candadorecoleccion.h"
#include "cli/errorescli.h"
#include "cli/importacionestadoanterior.h"
#include "cli/estadorecoleccion.h"
#include "cli/marcacionesnovalidas.h"
#include "cli/nombresrecoleccion.h"
#include "cli/presupuestomemoria.h"
#include "cli/relojcli.h"
#include "cli/seguridadborrado.h"
#include "cli/subidacli.h"
#include "clock/asistencia.h"
#include "clock/marcacionesreloj.h"
#include "clock/registroasistencia.h"
#include "clock/reloj.h"
#include "common/formato.h"
#include "common/seam.h"
#include "data/tablamemoria.h"
#include "operaciones/guardararchivoasistencia.h"
#include "operaciones/limpiezacomprobada.h"
#include "operaciones/obtenerasistencia.h"
#include "operaciones/subirasistencia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <atomic>
#include <chrono>
#include <mutex>
#include <new>
#include <optional>

namespace {
// Stored once by EstablecerAlPasoRecoleccion and loaded on every step; while it is null, Paso does
// nothing.
std::atomic<TAlPasoRecoleccion> alPaso{nullptr};

// Two clocks of the same description collected at once in the same second would otherwise
// both find the same names free.
std::mutex eleccionNombres;

void Paso(const char* APaso)
{
    if (const TAlPasoRecoleccion oyente = alPaso.load())
        oyente(APaso);
}

// What a collection holds for a clock of N punches: the punches read, the keys of those
// collected before, the new file and its upload, and the state's page cache: about 400
// bytes a punch and a few hundred KB besides for a first collection with --subir, measured.
constexpr qint64 memoriaPorMarcacion = 512;
constexpr qint64 memoriaPorReloj = 1 << 20;

// A clock that does not say how many punches it holds may hold any number: it waits until
// it has the whole budget to itself.
qint64 MemoriaEstimada(std::optional<int> ATotal, const TPresupuestoMemoria& APresupuesto)
{
    if (!ATotal)
        return APresupuesto.Limite();
    // std::max keeps a negative count from going below the per-clock base; e.g. 1000 punches give
    // 1048576 + 512 × 1000 = 1560576 bytes.
    return memoriaPorReloj + memoriaPorMarcacion * std::max(0, *ATotal);
}

// A clock's connection falls silent while its collection waits for room; it is asked
// something this often, well inside the minutes after which a clock lets a silent client go.
constexpr std::chrono::seconds esperaEntrePreguntas{20};

using TFase = TEstadoRecoleccion::TFase;
using TTipo = TEstadoRecoleccion::TTipo;

// The punches of one read that were not collected before, and the files that hold those
// that were.
struct TLecturaClasificada {
    // The device id the new files are written with: that of the punch table read, or else the
    // clock's own.
    int DevID = 0;
    std::vector<TMarcacion> Nuevas;
    // Punches without a valid date, kept apart for the side file.
    std::vector<TMarcacion> NoValidasNuevas;
    // Ids of state files that hold punches this read found still on the clock; InformarFaltantes
    // uses them to keep telling about missing files the clock still depends on.
    QSet<qint64> ArchivosEnReloj;
};

// Valid punches are checked first and invalid ones second against the same set of seen keys, so a
// key already kept among the valid ones is dropped from the invalid ones.
TLecturaClasificada Clasificar(const QHash<QString, qint64>& ARecogidas, const TObtenerAsistencia& ALectura)
{
    TLecturaClasificada clasificada;
    QSet<QString> vistas;
    // A punch the clock holds twice is kept once.
    const auto nueva = [&](const TMarcacion& m) {
        QString clave = TEstadoRecoleccion::Clave(m);
        // ARecogidas maps a punch key to the id of the file it was saved in; a hit marks that file
        // as still on the clock and drops the punch.
        const auto recogida = ARecogidas.constFind(clave);
        if (recogida != ARecogidas.cend()) {
            clasificada.ArchivosEnReloj.insert(*recogida);
            return false;
        }
        if (vistas.contains(clave))
            return false;
        vistas.insert(std::move(clave));
        return true;
    };
    const auto marcaciones = ALectura.Asistencia().Marcaciones();
    clasificada.DevID = marcaciones ? marcaciones->DevID() : ALectura.Reloj().DevID();
    // The table check inside the condition makes the loop run zero times when the read gave no
    // punch table.
    for (int i = 0; marcaciones && i < marcaciones->Total(); ++i) {
        TMarcacion m = marcaciones->Marcacion(i);
        if (nueva(m))
            clasificada.Nuevas.push_back(std::move(m));
    }
    for (const TMarcacion& m : ALectura.NoValidas()) {
        if (nueva(m))
            clasificada.NoValidasNuevas.push_back(m);
    }
    return clasificada;
}

// How a missing file stood with the server, for its notice.
QString AnteElServidor(TTipo ATipo, bool AEnviado)
{
    if (ATipo == TTipo::NoValidas)
        return QStringLiteral(", sin fecha válida, que no se envían al servidor");
    return AEnviado ? QStringLiteral(", que el servidor ya aceptó") : QStringLiteral(", nunca enviado al servidor");
}

// Runs one clock's collection. The data and options are copied, but the environment is held by
// reference and must outlive the object. FResultado fills in as the steps succeed, so after a
// throw it still shows what was already done.
class TRecoleccion {
public:
    TRecoleccion(const TDatosReloj& ADatos, const TOpcionesRecoleccion& AOpciones, const TEntornoRecoleccion& AEntorno)
        : FDatos(ADatos), FOpciones(AOpciones), FEntorno(AEntorno), FControl(AEntorno.AlAvanzar)
    {
        FResultado.Reloj = ADatos.Descripcion;
    }

    TResultadoRecoleccion& Resultado() { return FResultado; }

    void Ejecutar()
    {
        CrearCarpetas();
        TObtenerAsistencia lectura(
            FDatos, TOpcionesObtener{.NumeroSerie = true, .ApartarNoValidas = true, .AntesDeLeer = HacerLugar()});
        lectura.Ejecutar(FControl);
        // The serial number must be known past this point: the lock and the state used below are
        // both keyed by it.
        ExigirLectura(lectura);
        FSerie = lectura.NumeroSerie();
        FResultado.Serie = FSerie;
        // Counts valid and invalid punches together; e.g. 120 valid and 3 invalid give 123, and a
        // count of 0 skips Limpiar.
        FResultado.Leidas = lectura.Total() + static_cast<int>(lectura.NoValidas().size());
        // Taken only after the read because it needs the serial number; being a local, it stays
        // held until Ejecutar returns or throws.
        const TCandadoRecoleccion candado(FEntorno.CarpetaEstado, FSerie, FDatos.Nombre());
        TEstadoRecoleccion estado(RutaEstadoRecoleccion(FEntorno.CarpetaEstado));
        Avisar(ImportarEstadoAnterior(estado, FEntorno.CarpetaEstado, FEntorno.CarpetaRegistros, FDatos.Descripcion,
                                      FSerie));
        // Runs before Clasificar so that files a stopped run left pending are confirmed or
        // discarded before the collected keys are read.
        Recuperar(estado);
        const TLecturaClasificada lecturaClasificada = Clasificar(estado.Recogidas(FSerie), lectura);
        GuardarNuevas(estado, lecturaClasificada);
        // Runs after GuardarNuevas, so the files just written are already confirmed and on disk.
        InformarFaltantes(estado, lecturaClasificada.ArchivosEnReloj);
        if (FOpciones.Subir)
            Subir(estado);
        if (FOpciones.LimpiarReloj && FResultado.Leidas > 0)
            Limpiar(estado);
    }

private:
    // With a budget, the punches are read only once the run has room for them; the room is
    // held until this clock's collection ends and has let them go.
    std::function<bool(std::optional<int>)> HacerLugar()
    {
        // With no budget, no callback is given and the punches are read at once.
        if (!FEntorno.Presupuesto)
            return nullptr;
        return [this](std::optional<int> ATotal) {
            // The reservation is sized on the first call only; later calls wait on the same
            // reservation again.
            if (!FReserva)
                FReserva.emplace(*FEntorno.Presupuesto, MemoriaEstimada(ATotal, *FEntorno.Presupuesto));
            // Waits in turns of esperaEntrePreguntas; its boolean is what the read's AntesDeLeer
            // callback returns.
            return FReserva->Esperar(esperaEntrePreguntas);
        };
    }

    void CrearCarpetas() const
    {
        for (const QString& carpeta : {FEntorno.CarpetaEstado, FEntorno.CarpetaRegistros}) {
            if (!QDir().mkpath(carpeta))
                throw EFalloCli(Formatear(QStringLiteral("No se pudo crear la carpeta %s"),
                                          {QDir::toNativeSeparators(carpeta)}));
        }
    }

    void ExigirLectura(const TObtenerAsistencia& ALectura) const
    {
        if (!ALectura.Conectado())
            FallarConexion(ALectura.Reloj(), FDatos);
        if (ALectura.NumeroSerie().isEmpty())
            FallarReloj(ALectura.Reloj(), FDatos,
                        QStringLiteral("No se pudo leer el número de serie, que distingue lo recogido de cada reloj"));
        if (!ALectura.Leida())
            FallarReloj(ALectura.Reloj(), FDatos, QStringLiteral("No se pudo leer la asistencia"));
    }

    void Avisar(const QString& AAviso)
    {
        if (!AAviso.isEmpty())
            FResultado.Avisos << AAviso;
    }

    // CarpetaRegistros ends with a separator, so plain concatenation gives the path.
    QString Ruta(const QString& ANombre) const { return FEntorno.CarpetaRegistros + ANombre; }
    // False both for a missing path and for a folder of that name.
    bool Existe(const QString& ANombre) const { return QFileInfo(Ruta(ANombre)).isFile(); }

    // A run stopped between noting its files and confirming them: each file is written
    // whole or not at all, so its presence says whether its punches were kept.
    void Recuperar(TEstadoRecoleccion& AEstado)
    {
        for (const TEstadoRecoleccion::TArchivo& archivo : AEstado.Archivos(FSerie)) {
            // Only files still Pendiente are settled; those already confirmed or sent are left as
            // they are.
            if (archivo.Fase != TFase::Pendiente)
                continue;
            if (Existe(archivo.Nombre))
                AEstado.Confirmar({archivo.Id});
            else
                AEstado.Descartar({archivo.Id});
        }
    }

    void GuardarNuevas(TEstadoRecoleccion& AEstado, const TLecturaClasificada& ALectura)
    {
        if (ALectura.Nuevas.empty() && ALectura.NoValidasNuevas.empty())
            return;
        // The mutex covers both choosing the names and noting them pending, so a collection at the
        // same moment finds them taken; it is released before the slow file writes.
        std::unique_lock<std::mutex> eligiendo(eleccionNombres);
        const TNombresRecoleccion nombres =
            TNombresRecoleccion::Libres(FDatos.Descripcion, Seam().Ahora(), [&](const QString& ANombre) {
                // A name counts as taken when a file of that name exists or the state already
                // knows it, even if its file is gone.
                return QFileInfo::exists(Ruta(ANombre)) || AEstado.BuscarArchivo(ANombre).has_value();
            });
        std::vector<TEstadoRecoleccion::TArchivoNuevo> archivos;
        if (!ALectura.Nuevas.empty())
            archivos.push_back({nombres.Asistencia, TTipo::Asistencia, ALectura.Nuevas});
        if (!ALectura.NoValidasNuevas.empty())
            archivos.push_back({nombres.NoValidas, TTipo::NoValidas, ALectura.NoValidasNuevas});
        // The files are noted Pendiente before anything is written: if the run stops now, the next
        // run's Recuperar decides by the files' presence.
        const std::vector<qint64> ids = AEstado.AnotarPendientes(FSerie, FDatos.Descripcion, archivos);
        eligiendo.unlock();
        Paso("pendiente");
        try {
            EscribirArchivos(ALectura, nombres);
        } catch (...) {
            // The side file is written first, so it may already exist when the attendance write
            // throws; it is removed and the noted ids are discarded before the error goes on.
            QFile::remove(Ruta(nombres.NoValidas));
            AEstado.Descartar(ids);
            throw;
        }
        Paso("archivo");
        // Confirmed only once both writes have returned.
        AEstado.Confirmar(ids);
        InformarGuardadas(ALectura, nombres);
    }

    // The side file first: the attendance file, written last, is the one a reader of the
    // records folder waits for.
    void EscribirArchivos(const TLecturaClasificada& ALectura, const TNombresRecoleccion& ANombres)
    {
        if (!ALectura.NoValidasNuevas.empty())
            GuardarMarcacionesNoValidas(Ruta(ANombres.NoValidas), ALectura.DevID, ALectura.NoValidasNuevas);
        // With only invalid punches, no attendance file is written.
        if (ALectura.Nuevas.empty())
            return;
        auto marcaciones = std::make_shared<TMarcacionesReloj>(ALectura.DevID);
        for (const TMarcacion& m : ALectura.Nuevas)
            marcaciones->Agregar(m);
        TReloj nuevas;
        nuevas.Asistencia().SetMarcaciones(std::move(marcaciones));
        TGuardarArchivoAsistencia(nuevas.Asistencia(), FEntorno.CarpetaRegistros, ANombres.Base, false).Ejecutar(FControl);
    }

    void InformarGuardadas(const TLecturaClasificada& ALectura, const TNombresRecoleccion& ANombres)
    {
        if (!ALectura.Nuevas.empty()) {
            FResultado.Nuevas = static_cast<int>(ALectura.Nuevas.size());
            FResultado.Archivo = Ruta(ANombres.Asistencia);
        }
        if (ALectura.NoValidasNuevas.empty())
            return;
        FResultado.NoValidas = static_cast<int>(ALectura.NoValidasNuevas.size());
        FResultado.ArchivoNoValidas = Ruta(ANombres.NoValidas);
        FResultado.Avisos << Formatear(QStringLiteral("El reloj %s tiene %d marcaciones cuyas partes no forman una "
                                                      "fecha válida; se guardaron tal como las dio en %s"),
                                       {FDatos.Nombre(), FResultado.NoValidas, FResultado.ArchivoNoValidas});
    }

    // Files gone from the records folder while they still matter are told on every run,
    // until the operator gives them up; the rest of the work goes on.
    void InformarFaltantes(TEstadoRecoleccion& AEstado, const QSet<qint64>& AArchivosEnReloj)
    {
        for (const TEstadoRecoleccion::TArchivo& archivo : AEstado.Archivos(FSerie)) {
            // A file is told missing when it is not Pendiente, is absent from disk, and either was
            // never sent or was sent but still holds punches on a clock that is to be erased. E.g.
            // a sent, missing file is skipped without LimpiarReloj; with it, the file is told
            // while the clock still has any of its punches.
            const bool enviado = archivo.Fase == TFase::Enviado;
            const bool retieneReloj = FOpciones.LimpiarReloj && AArchivosEnReloj.contains(archivo.Id);
            if (archivo.Fase == TFase::Pendiente || (enviado && !retieneReloj) || Existe(archivo.Nombre))
                continue;
            FResultado.Faltantes.append({archivo.Nombre, archivo.Marcaciones, enviado});
            FResultado.Avisos << Formatear(
                QStringLiteral("Falta el archivo %s, con %d marcaciones del reloj %s%s; mientras el reloj tenga alguna "
                               "no se borra. quil-cli recolectar --olvidar \"%s\" lo da por perdido (lo que el reloj aún "
                               "tenga se recoge de nuevo)"),
                {Ruta(archivo.Nombre), archivo.Marcaciones, FDatos.Nombre(),
                 AnteElServidor(archivo.Tipo, enviado),
                 archivo.Nombre});
        }
    }

    void Subir(TEstadoRecoleccion& AEstado)
    {
        std::vector<TEstadoRecoleccion::TArchivo> porEnviar;
        for (TEstadoRecoleccion::TArchivo& archivo : AEstado.Archivos(FSerie)) {
            // Invalid-punch files are never sent, and missing files are left to the notice of
            // InformarFaltantes.
            if (archivo.Tipo == TTipo::Asistencia && archivo.Fase == TFase::Guardado && Existe(archivo.Nombre))
                porEnviar.push_back(std::move(archivo));
        }
        if (porEnviar.empty())
            return;
        // The server is probed once, and only when there is something to send.
        ProbarServidor(*FEntorno.Servidor, FControl);
        for (const TEstadoRecoleccion::TArchivo& archivo : porEnviar) {
            TTablaMemoria tabla;
            CargarArchivoAsistencia(tabla, Ruta(archivo.Nombre));
            const std::unique_ptr<TTablaMemoria> registros = RegistrosParaSubir(tabla);
            // A refusal throws and ends the loop: files before it are already marked sent, while
            // this one and those after stay Guardado for the next run.
            if (!SubirAsistencia(*FEntorno.Servidor, archivo.Nombre, *registros, FControl))
                throw EFalloCli(Formatear(QStringLiteral("El servidor no aceptó la asistencia de %s; se "
                                                         "reenviará en la próxima recolección"),
                                          {archivo.Nombre}));
            // Paso fires between the server's acceptance and MarcarEnviado; a stop here leaves the
            // file Guardado, so it is sent again on the next run.
            Paso("subida");
            AEstado.MarcarEnviado(archivo.Id);
            // Adds the rows of each uploaded table, summed over every file sent in this run.
            FResultado.Enviadas += registros->RecordCount();
        }
    }

    // The clock is read again with its keyboard locked and erased only when every punch on
    // it is safe: one made after the first read would otherwise be lost.
    void Limpiar(TEstadoRecoleccion& AEstado)
    {
        // Built from the description, address and port of FDatos alone, for the checked erase
        // below.
        TReloj reloj;
        reloj.SetDescripcion(FDatos.Descripcion);
        reloj.SetIP(FDatos.IP);
        reloj.SetPuerto(FDatos.Puerto);
        // Passing FOpciones.Subir makes the check also weigh acceptance by the server, as the
        // Retenida notice says.
        TSeguridadBorrado seguridad(AEstado, FSerie, FEntorno.CarpetaRegistros, FOpciones.Subir);
        const TLimpiezaComprobada limpieza = LimpiarAsistenciaComprobada(
            reloj, FControl, [&seguridad](const TAsistencia& ALeidas, const std::vector<TMarcacion>& ANoValidas) {
                return seguridad.Comprobar(ALeidas, ANoValidas);
            });
        switch (limpieza) {
        case TLimpiezaComprobada::SinConexion:
            reloj.RegistrarFalloConexion();
            FallarConexion(reloj, FDatos);
        case TLimpiezaComprobada::SinBloqueo:
            FallarReloj(reloj, FDatos, QStringLiteral("No se pudo bloquear el teclado para borrar las marcaciones"));
        case TLimpiezaComprobada::SinLectura:
            FallarReloj(reloj, FDatos, QStringLiteral("No se pudo leer la asistencia antes de borrarla"));
        case TLimpiezaComprobada::Rechazada:
            FallarReloj(reloj, FDatos, QStringLiteral("No se pudo borrar la asistencia"));
        // Retenida is no failure: a notice is added and Borrado stays false, so the state is not
        // pruned.
        case TLimpiezaComprobada::Retenida:
            FResultado.Avisos << Formatear(
                QStringLiteral("El reloj %s no se borró: tiene %d marcaciones que aún no están guardadas en un archivo "
                               "que exista%s"),
                {FDatos.Nombre(), seguridad.Inseguras(),
                 FOpciones.Subir ? QStringLiteral(" y aceptadas por el servidor") : QString()});
            return;
        case TLimpiezaComprobada::Hecha:
            break;
        }
        FResultado.Borrado = true;
        Paso("borrado");
        // Runs after the erase and after Paso("borrado"), with the earliest moment and invalid
        // keys the safety check gathered; a stop before this leaves the old keys in the state.
        AEstado.Podar(FSerie, seguridad.MomentoMinimo(), seguridad.ClavesNoValidas());
    }

    TDatosReloj FDatos;
    TOpcionesRecoleccion FOpciones;
    // A reference: the caller's environment must outlive the collection.
    const TEntornoRecoleccion& FEntorno;
    TControlOperacion FControl;
    QString FSerie;
    TResultadoRecoleccion FResultado;
    // Empty until the first AntesDeLeer call; the room is released when the TRecoleccion is
    // destroyed at the end of RecolectarReloj.
    std::optional<TPresupuestoMemoria::TReserva> FReserva;
};
}  // namespace

QString FalloSinMemoria(const QString& AReloj)
{
    return Formatear(QStringLiteral("No hubo memoria suficiente para recolectar el reloj %s"), {AReloj});
}

// Atomic so that collections on other threads always load a whole pointer.
void EstablecerAlPasoRecoleccion(TAlPasoRecoleccion AAlPaso)
{
    alPaso.store(AAlPaso);
}

TResultadoRecoleccion RecolectarReloj(const TDatosReloj& ADatos, const TOpcionesRecoleccion& AOpciones,
                                      const TEntornoRecoleccion& AEntorno)
{
    TRecoleccion recoleccion(ADatos, AOpciones, AEntorno);
    TResultadoRecoleccion& resultado = recoleccion.Resultado();
    // Each catch turns a thrown error into Error while keeping what FResultado gathered before it;
    // e.g. a refused upload still reports Nuevas and Archivo.
    try {
        recoleccion.Ejecutar();
    } catch (const EError& e) {
        resultado.Error = e.Message();
    } catch (const ESQLiteError& e) {
        // SQLite errors are told with the path of the state file.
        resultado.Error = Formatear(QStringLiteral("No se pudo usar el estado de recolección %s: %s"),
                                    {QDir::toNativeSeparators(RutaEstadoRecoleccion(AEntorno.CarpetaEstado)),
                                     QString::fromUtf8(e.what())});
    } catch (const std::bad_alloc&) {
        resultado.Error = FalloSinMemoria(ADatos.Nombre());
    } catch (const std::exception& e) {
        resultado.Error = QString::fromLocal8Bit(e.what());
    }
    // Added only when erasing was asked and did not happen; e.g. a refused upload with
    // LimpiarReloj set ends its Error with "; el reloj no se borró".
    if (!resultado.Error.isEmpty() && AOpciones.LimpiarReloj && !resultado.Borrado)
        resultado.Error += QStringLiteral("; el reloj no se borró");
    return resultado;
}
