#include "cli/recoleccionreloj.h"

#include "cli/archivoasistenciacli.h"
#include "cli/errorescli.h"
#include "cli/estadorecoleccion.h"
#include "cli/progresoconsola.h"
#include "cli/relojcli.h"
#include "cli/subidacli.h"
#include "clock/asistencia.h"
#include "clock/registroasistencia.h"
#include "clock/reloj.h"
#include "clock/sdk/tdevicesdk.h"
#include "common/archivotexto.h"
#include "common/formato.h"
#include "common/seam.h"
#include "config/rutas.h"
#include "data/tablamemoria.h"
#include "server/dmcliente.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <cstdlib>

namespace {
// A state file this big was not written by us: refuse it rather than read it all.
constexpr qint64 maxEstado = qint64(1) << 30;

QString CarpetaEstados()
{
    return RutaDatos() + QStringLiteral("recoleccion/");
}

// Test hook: the run ends at once, as if killed, at the named point ("tras-archivo": the
// attendance file is saved and the state does not know it yet). It lets the tests show
// that the next run neither loses nor repeats punches after such a kill.
void MorirSiSePide(const char* APunto)
{
    if (qEnvironmentVariable("QUIL_RECOLECCION_FALLA") == QLatin1String(APunto))
        std::_Exit(9);
}

// The clock's keyboard disabled while it is read again and erased, so that no punch can
// arrive between the check and the erasing; enabled again on every way out.
class TRelojBloqueado {
public:
    explicit TRelojBloqueado(TRelojConectado& AReloj) : FReloj(AReloj)
    {
        FReloj.SDK().EnableDevice(FReloj.Reloj().DevID(), false);
    }
    ~TRelojBloqueado() { FReloj.SDK().EnableDevice(FReloj.Reloj().DevID(), true); }
    TRelojBloqueado(const TRelojBloqueado&) = delete;
    TRelojBloqueado& operator=(const TRelojBloqueado&) = delete;

private:
    TRelojConectado& FReloj;
};

// Every punch on the clock, as it hands them back. The record lines (with their regional
// date-time text) are made later for the new ones alone: a clock read again mostly holds
// punches already collected. Raises EFalloCli, with the device's reason, when the clock
// cannot be read: an unread clock must never pass for an empty one.
std::vector<TMarcacionLeida> LeerMarcaciones(TRelojConectado& AReloj, const QString& AQue)
{
    TDeviceSDK& sdk = AReloj.SDK();
    const int dev = AReloj.Reloj().DevID();
    if (!sdk.ReadAttendanceLog(dev)) {
        int codigo = 0;
        sdk.GetLastError(codigo);
        throw EFalloCli(Formatear(QStringLiteral("%s, reloj %s: ErrorNo.=%d: %s"),
                                  {AQue, AReloj.Datos().Nombre(), codigo, TReloj::ErrorMsg(codigo)}));
    }
    std::vector<TMarcacionLeida> marcaciones;
    TMarcacionLeida m;
    while (sdk.NextAttendanceRecord(dev, m.Codigo, m.Verify, m.InOut, m.Year, m.Mes, m.Dia, m.Hora, m.Minutos,
                                    m.Segundos, m.WorkCode))
        marcaciones.push_back(m);
    return marcaciones;
}

class TRecoleccion {
public:
    TRecoleccion(const TDatosReloj& ADatos, const TOpcionesRecoleccion& AOpciones, TdmCliente& AModulo)
        : FDatos(ADatos), FOpciones(AOpciones), FModulo(AModulo),
          FRutaEstado(CarpetaEstados() + NombreArchivoSeguro(ADatos.Descripcion) + QStringLiteral(".json")),
          FEstado(ADatos.Descripcion)
    {
        FResultado.Reloj = ADatos.Descripcion;
    }

    TResultadoRecoleccion& Resultado() { return FResultado; }

    void Ejecutar()
    {
        CrearCarpetas();
        QLockFile candado(FRutaEstado + QStringLiteral(".lock"));
        // Only a run that is still alive holds the clock; a killed one leaves a lock that
        // the next run takes over.
        candado.setStaleLockTime(0);
        if (!candado.tryLock(0)) {
            const QString ruta = QDir::toNativeSeparators(candado.fileName());
            if (candado.error() == QLockFile::LockFailedError)
                throw EFalloCli(Formatear(QStringLiteral("Otra recolección del reloj %s está en curso (%s)"),
                                          {FDatos.Nombre(), ruta}));
            throw EFalloCli(Formatear(QStringLiteral("No se pudo crear el archivo de bloqueo %s"), {ruta}));
        }
        CargarEstado();
        Recuperar();
        GuardarNuevas(Descargar());
        if (FOpciones.Subir)
            Subir();
        if (FOpciones.LimpiarReloj && FResultado.Leidas > 0)
            Limpiar();
    }

private:
    void CrearCarpetas() const
    {
        for (const QString& carpeta : {CarpetaEstados(), RutaRegistros()}) {
            if (!QDir().mkpath(carpeta))
                throw EFalloCli(Formatear(QStringLiteral("No se pudo crear la carpeta %s"),
                                          {QDir::toNativeSeparators(carpeta)}));
        }
    }

    void CargarEstado()
    {
        QFile archivo(FRutaEstado);
        if (!archivo.exists())
            return;
        const QString ruta = QDir::toNativeSeparators(FRutaEstado);
        if (!archivo.open(QIODevice::ReadOnly))
            throw EFalloCli(Formatear(QStringLiteral("No se pudo leer el estado de recolección %s: %s"),
                                      {ruta, archivo.errorString()}));
        if (archivo.size() > maxEstado)
            throw EFalloCli(Formatear(QStringLiteral("El estado de recolección %s es demasiado grande"), {ruta}));
        try {
            FEstado = TEstadoRecoleccion::Leer(archivo.readAll());
        } catch (const EError& e) {
            // Starting afresh would collect, and send, every punch on the clock again.
            throw EFalloCli(Formatear(QStringLiteral("%s en %s; no se tocó el reloj, para no repetir marcaciones"),
                                      {e.Message(), ruta}));
        }
        if (FEstado.Descripcion() != FDatos.Descripcion)
            throw EFalloCli(Formatear(QStringLiteral("El estado de recolección %s es del reloj \"%s\", no de \"%s\""),
                                      {ruta, FEstado.Descripcion(), FDatos.Descripcion}));
    }

    void GuardarEstado() const { GuardarArchivoAtomico(FRutaEstado, FEstado.Escribir()); }

    QString RutaArchivo(const QString& ANombre) const { return RutaRegistros() + ANombre; }

    // A run stopped between writing its file and noting it: the file is written whole or
    // not at all, so its presence says whether its punches were kept.
    void Recuperar()
    {
        if (!FEstado.HayPendiente())
            return;
        if (QFileInfo(RutaArchivo(FEstado.Pendiente().Nombre)).isFile())
            FEstado.ConfirmarPendiente();
        else
            FEstado.DescartarPendiente();
        GuardarEstado();
    }

    struct TLectura {
        int DevID = 0;
        std::vector<TMarcacionLeida> Marcaciones;
    };

    TLectura Descargar()
    {
        TProgresoConsola progreso;
        progreso.Paso(QStringLiteral("Conectando con el reloj ") + FDatos.Nombre());
        TRelojConectado reloj(FDatos);
        progreso.Paso(QStringLiteral("Leyendo las marcaciones del reloj ") + FDatos.Nombre());
        TLectura lectura{reloj.Reloj().DevID(), LeerMarcaciones(reloj, QStringLiteral("No se pudo leer la asistencia"))};
        FResultado.Leidas = static_cast<int>(lectura.Marcaciones.size());
        return lectura;
    }

    // "Planta norte al 2023 07 31 14 05 09.fds", or with " (2)" when that file is there.
    QString NombreNuevo() const
    {
        const QString base = NombreArchivoSeguro(FDatos.Descripcion) + QStringLiteral(" al ")
            + Seam().Ahora().toString(QStringLiteral("yyyy MM dd HH mm ss"));
        QString nombre = base + QStringLiteral(".fds");
        for (int n = 2; QFileInfo::exists(RutaArchivo(nombre)); ++n)
            nombre = Formatear(QStringLiteral("%s (%d).fds"), {base, n});
        return nombre;
    }

    void GuardarNuevas(const TLectura& ALectura)
    {
        QStringList nuevas;
        QStringList claves;
        QSet<QString> vistas;
        TTextosFechaHora textos;
        for (const TMarcacionLeida& m : ALectura.Marcaciones) {
            QString clave = TEstadoRecoleccion::Clave(m);
            if (FEstado.Recogida(clave) || vistas.contains(clave))
                continue;
            nuevas << LineaAsistencia(ALectura.DevID, m, textos);
            vistas.insert(clave);
            claves << std::move(clave);
        }
        if (nuevas.isEmpty())
            return;
        const QString nombre = NombreNuevo();
        FEstado.SetPendiente(nombre, claves);
        GuardarEstado();
        try {
            GuardarArchivo(nuevas, RutaArchivo(nombre));
        } catch (...) {
            FEstado.DescartarPendiente();
            GuardarEstado();
            throw;
        }
        MorirSiSePide("tras-archivo");
        FEstado.ConfirmarPendiente();
        GuardarEstado();
        FResultado.Nuevas = static_cast<int>(nuevas.size());
        FResultado.Archivo = RutaArchivo(nombre);
    }

    // The same attendance file the obtain-attendance window saves.
    void GuardarArchivo(const QStringList& ALineas, const QString& ARuta)
    {
        TProgresoConsola progreso;
        progreso.Paso(Formatear(QStringLiteral("Guardando %d marcaciones nuevas"), {ALineas.size()}));
        TReloj reloj;
        reloj.Asistencia().SetAsistencia(ALineas);
        TTablaMemoria& tabla = FModulo.memAsistencia();
        tabla.Close();
        tabla.Open();
        reloj.Asistencia().GuardarDataset(tabla);
        tabla.SaveToFile(ARuta);
    }

    void Subir()
    {
        const std::vector<size_t> pendientes = FEstado.ArchivosSinEnviar();
        if (pendientes.empty())
            return;
        TProgresoConsola progreso;
        progreso.Paso(QStringLiteral("Probando la conexión con el servidor"));
        ProbarServidor(FModulo);
        for (const size_t i : pendientes) {
            const QString nombre = FEstado.Archivos().at(i).Nombre;
            TTablaMemoria& tabla = FModulo.memAsistencia();
            CargarArchivoAsistencia(tabla, RutaArchivo(nombre));
            progreso.Paso(Formatear(QStringLiteral("Subiendo %s al servidor"), {nombre}));
            if (!EnviarAsistencia(FModulo, nombre))
                throw EFalloCli(Formatear(QStringLiteral("El servidor no aceptó la asistencia de %s; se "
                                                         "reenviará en la próxima recolección"),
                                          {nombre}));
            FEstado.MarcarEnviado(i);
            GuardarEstado();
            FResultado.Enviadas += tabla.RecordCount();
        }
    }

    bool Segura(const QString& AClave) const
    {
        return FOpciones.Subir ? FEstado.Enviada(AClave) : FEstado.Recogida(AClave);
    }

    // Reads the clock again with its keyboard disabled and erases it only when every punch
    // on it is safe: one that arrived after the first read would otherwise be lost.
    void Limpiar()
    {
        TProgresoConsola progreso;
        progreso.Paso(QStringLiteral("Conectando con el reloj ") + FDatos.Nombre());
        TRelojConectado reloj(FDatos);
        TRelojBloqueado bloqueado(reloj);
        progreso.Paso(QStringLiteral("Comprobando las marcaciones del reloj ") + FDatos.Nombre());
        int inseguras = 0;
        for (const TMarcacionLeida& m : LeerMarcaciones(reloj, QStringLiteral("No se pudo leer la asistencia antes de borrarla")))
            inseguras += Segura(TEstadoRecoleccion::Clave(m)) ? 0 : 1;
        if (inseguras > 0) {
            FResultado.Aviso = Formatear(
                QStringLiteral("El reloj %s no se borró: tiene %d marcaciones que aún no están %s (se "
                               "recogerán en la próxima recolección)"),
                {FDatos.Nombre(), inseguras,
                 FOpciones.Subir ? QStringLiteral("aceptadas por el servidor") : QStringLiteral("guardadas")});
            return;
        }
        progreso.Paso(QStringLiteral("Borrando las marcaciones del reloj ") + FDatos.Nombre());
        if (!reloj.Reloj().Asistencia().Limpiar())
            reloj.Fallar(QStringLiteral("No se pudo borrar la asistencia"));
        FResultado.Borrado = true;
    }

    TDatosReloj FDatos;
    TOpcionesRecoleccion FOpciones;
    TdmCliente& FModulo;
    QString FRutaEstado;
    TEstadoRecoleccion FEstado;
    TResultadoRecoleccion FResultado;
};
}  // namespace

QString NombreArchivoSeguro(const QString& ADescripcion)
{
    QString nombre = ADescripcion;
    for (QChar& c : nombre) {
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    // Windows drops dots and blanks at the end of a name.
    while (nombre.endsWith(QLatin1Char('.')) || nombre.endsWith(QLatin1Char(' ')))
        nombre.chop(1);
    return nombre.isEmpty() ? QStringLiteral("_") : nombre;
}

TResultadoRecoleccion RecolectarReloj(const TDatosReloj& ADatos, const TOpcionesRecoleccion& AOpciones,
                                      TdmCliente& AModulo)
{
    TRecoleccion recoleccion(ADatos, AOpciones, AModulo);
    TResultadoRecoleccion& resultado = recoleccion.Resultado();
    try {
        recoleccion.Ejecutar();
    } catch (const EError& e) {
        resultado.Error = e.Message();
    } catch (const std::exception& e) {
        resultado.Error = QString::fromLocal8Bit(e.what());
    }
    if (!resultado.Error.isEmpty() && AOpciones.LimpiarReloj)
        resultado.Error += QStringLiteral("; el reloj no se borró");
    return resultado;
}
