#include "clock/asistencia.h"

#include "clock/marcacionesreloj.h"
#include "clock/registroasistencia.h"
#include "clock/reloj.h"
#include "clock/sdk/tdevicesdk.h"
#include "common/archivotexto.h"
#include "common/errores.h"
#include "common/formato.h"
#include "common/textocomas.h"
#include "data/columnanueva.h"
#include "data/rejillatexto.h"
#include "data/tablamemoria.h"

#include <algorithm>
#include <memory>
#include <vector>

QStringList TDataSetCamposAsistencia::EnOrdenDeRegistro() const
{
    return {FDevID, FCodigo, FVerify, FInOut, FYear, FMes,
            FDia,   FHora,   FMinutos, FSegundos, FFechaHora, FWorkCode};
}

namespace {
// How often long walks over the records tell their caller how far they are.
constexpr int registrosPorAviso = 4096;

// The grid's view of the record lines, read cell by cell when a view paints: a copy of
// the list (Qt shares it until one side changes), or the download's punches, whose line
// is made for the rows painted. A later download replaces the clock's list and leaves
// this copy, and the grid, as they were.
class TBloqueAsistencia : public TBloqueRejilla {
public:
    explicit TBloqueAsistencia(QStringList ALineas) : FLineas(std::move(ALineas)) {}
    explicit TBloqueAsistencia(std::shared_ptr<const TMarcacionesReloj> AMarcaciones)
        : FMarcaciones(std::move(AMarcaciones))
    {
    }

    int Filas() const override
    {
        return FMarcaciones ? FMarcaciones->Total() : static_cast<int>(FLineas.size());
    }
    int Columnas() const override { return 4; }
    QString Celda(int AColumna, int AFila) const override
    {
        if (AColumna == 0)
            return QString::number(AFila + 1);
        static constexpr int valores[] = {ValorAsistencia::DevID, ValorAsistencia::Codigo,
                                          ValorAsistencia::FechaHora};
        const QString linea = FMarcaciones ? FMarcaciones->Linea(AFila) : FLineas.at(AFila);
        return LeerTextoComas(linea).value(valores[AColumna - 1]);
    }

private:
    QStringList FLineas;
    std::shared_ptr<const TMarcacionesReloj> FMarcaciones;
};

// Keeps attached views quiet while many rows are appended, and wakes them on every path.
class TControlesDesactivados {
public:
    explicit TControlesDesactivados(TTablaMemoria& ATabla) : FTabla(ATabla)
    {
        FTabla.DisableControls();
    }
    ~TControlesDesactivados() { FTabla.EnableControls(); }
    TControlesDesactivados(const TControlesDesactivados&) = delete;
    TControlesDesactivados& operator=(const TControlesDesactivados&) = delete;

private:
    TTablaMemoria& FTabla;
};

QStringList ValoresDeLinea(const QString& ALinea, int ANumero)
{
    QStringList valores = LeerTextoComas(ALinea);
    if (valores.size() < ValorAsistencia::Total)
        throw EConvertError(Formatear(QStringLiteral("Attendance record %d has %d values; %d are needed"),
                                      {ANumero, valores.size(), ValorAsistencia::Total}));
    return valores;
}

void LlenarFila(std::vector<TCampo>& ACampos, const QStringList& AValores,
                TLectorFechaHoraAsistencia& AFechas)
{
    for (int i = 0; i < ValorAsistencia::Total; ++i) {
        if (i == ValorAsistencia::FechaHora)
            ACampos[i].SetAsDateTime(AFechas.Leer(AValores));
        else
            ACampos[i].SetAsString(AValores.at(i));
    }
}
}  // namespace

TAsistencia::TAsistencia(TReloj& AOwner) : FOwner(AOwner) {}

const QStringList& TAsistencia::Asistencia() const
{
    if (!FLineasHechas) {
        FAsistencia.reserve(FMarcaciones->Total());
        for (int i = 0; i < FMarcaciones->Total(); ++i)
            FAsistencia.append(FMarcaciones->Linea(i));
        FLineasHechas = true;
    }
    return FAsistencia;
}

void TAsistencia::SetAsistencia(const QStringList& AAsistencia)
{
    FMarcaciones.reset();
    FAsistencia = AAsistencia;
    FLineasHechas = true;
}

int TAsistencia::Total() const
{
    return FMarcaciones ? FMarcaciones->Total() : static_cast<int>(FAsistencia.size());
}

void TAsistencia::SetMarcaciones(std::shared_ptr<TMarcacionesReloj> AMarcaciones)
{
    FMarcaciones = std::move(AMarcaciones);
    FAsistencia.clear();
    FLineasHechas = !FMarcaciones;
}

bool TAsistencia::Descargar(const TAlAvanzar& AAlLeer, std::vector<TMarcacion>* ANoValidas)
{
    FMarcaciones.reset();
    FAsistencia.clear();
    FLineasHechas = true;
    TDeviceSDK& sdk = FOwner.SDK();
    const int dev = FOwner.DevID();
    // An empty clock prepares the read and then hands back nothing. A read that cannot be
    // prepared at all (no connection, refused, timed out, cut short) is a failure: it must
    // not pass for an empty clock.
    if (!sdk.ReadAttendanceLog(dev)) {
        FOwner.RegistrarError(QStringLiteral("Leer asistencia"));
        return false;
    }
    FMarcaciones = std::make_shared<TMarcacionesReloj>(dev);
    FLineasHechas = false;
    TMarcacion m;
    while (sdk.NextAttendanceRecord(dev, m.Codigo, m.Verify, m.InOut, m.Year, m.Mes, m.Dia,
                                    m.Hora, m.Minutos, m.Segundos, m.WorkCode)) {
        try {
            FMarcaciones->Agregar(m);
        } catch (const EConvertError&) {
            if (!ANoValidas)
                throw;
            ANoValidas->push_back(m);
        }
        if (AAlLeer && FMarcaciones->Total() % registrosPorAviso == 0)
            AAlLeer(FMarcaciones->Total());
    }
    return true;
}

void TAsistencia::EnviarStringGrid(TRejillaTexto& AStringGrid) const
{
    AStringGrid.BeginUpdate();
    AStringGrid.SetRowCount(1);
    AStringGrid.SetColCount(1);
    AStringGrid.SetCells(0, 0, QString());
    AStringGrid.SetRowCount(Total() > 0 ? Total() + 1 : 2);
    AStringGrid.SetColCount(4);
    AStringGrid.SetFixedCols(1);
    AStringGrid.SetFixedRows(1);
    static const struct {
        const char16_t* Titulo;
        int Ancho;
    } titulos[] = {{u"Reg", 50}, {u"DevID", 50}, {u"Código", 50}, {u"Fecha / Hora", 150}};
    for (int c = 0; c < 4; ++c) {
        AStringGrid.SetCells(c, 0, QString::fromUtf16(titulos[c].Titulo));
        AStringGrid.SetColWidths(c, titulos[c].Ancho);
    }
    if (Total() > 0 && FMarcaciones)
        AStringGrid.AsignarBloque(0, 1, std::make_shared<TBloqueAsistencia>(
                                            std::shared_ptr<const TMarcacionesReloj>(FMarcaciones)));
    else if (Total() > 0)
        AStringGrid.AsignarBloque(0, 1, std::make_shared<TBloqueAsistencia>(FAsistencia));
    AStringGrid.EndUpdate();
}

void TAsistencia::GuardarCSV(const QString& AArchivo) const
{
    GuardarLineas(AArchivo, LineasRegistro());
}

QStringList TAsistencia::LineasRegistro(const TAlAvanzar& AAlAvanzar) const
{
    if (!FMarcaciones)
        return FAsistencia;
    // Texts of its own: the download's are the grid's, made as it paints.
    TTextosFechaHora textos;
    QStringList lineas;
    lineas.reserve(FMarcaciones->Total());
    for (int i = 0; i < FMarcaciones->Total(); ++i) {
        lineas.append(FMarcaciones->Linea(i, textos));
        if (AAlAvanzar && (i + 1) % registrosPorAviso == 0)
            AAlAvanzar(i + 1);
    }
    return lineas;
}

void TAsistencia::GuardarDataset(TTablaMemoria& ADataset) const
{
    if (!GuardarDatasetDesdeMarcaciones(ADataset))
        GuardarDatasetDesdeLineas(ADataset);
}

namespace {
// Field types that take a whole number as they take its decimal text; a Boolean or a
// date-time field reads the text differently, so it gets the text.
bool TomaNumeros(TTipoCampo ATipo)
{
    return ATipo != TTipoCampo::Boolean && ATipo != TTipoCampo::DateTime;
}
}  // namespace

// The rows made from the downloaded numbers, column by column, when they give what reading
// their lines back would: lines whose values read back as written, and a regional form
// that reads back exactly. False, with nothing done, otherwise.
bool TAsistencia::GuardarDatasetDesdeMarcaciones(TTablaMemoria& ADataset) const
{
    if (!FMarcaciones)
        return false;
    const QStringList nombres = FDataSetCamposAsistencia.EnOrdenDeRegistro();
    std::vector<int> indices;
    for (const QString& nombre : nombres)
        indices.push_back(ADataset.FieldByName(nombre).Index());
    if (!FMarcaciones->LineasLiterales() || !TLectorFechaHoraAsistencia().FormaExacta())
        return false;
    for (int i = 0; i < ValorAsistencia::Total; ++i)
        if (i != ValorAsistencia::FechaHora && i != ValorAsistencia::Codigo
            && !TomaNumeros(ADataset.FieldDefs()[indices[size_t(i)]].Tipo))
            return false;
    TControlesDesactivados quietos(ADataset);
    // In slices, so that the columns in passing stay small beside the table they fill.
    constexpr int filasPorTramo = 65536;
    for (int desde = 0; desde < FMarcaciones->Total(); desde += filasPorTramo) {
        const int hasta = std::min(FMarcaciones->Total(), desde + filasPorTramo);
        std::vector<TColumnaNueva> columnas;
        for (int i = 0; i < ValorAsistencia::Total; ++i) {
            columnas.push_back(FMarcaciones->Columna(i, desde, hasta));
            columnas.back().Campo = indices[size_t(i)];
        }
        ADataset.AgregarFilas(columnas);
    }
    return true;
}

void TAsistencia::GuardarDatasetDesdeLineas(TTablaMemoria& ADataset) const
{
    std::vector<TCampo> campos;
    for (const QString& nombre : FDataSetCamposAsistencia.EnOrdenDeRegistro())
        campos.push_back(ADataset.FieldByName(nombre));
    TControlesDesactivados quietos(ADataset);
    TLectorFechaHoraAsistencia fechas;
    int numero = 0;
    for (const QString& linea : LineasRegistro()) {
        const QStringList valores = ValoresDeLinea(linea, ++numero);
        ADataset.Append();
        try {
            LlenarFila(campos, valores, fechas);
            ADataset.Post();
        } catch (...) {
            ADataset.Cancel();
            throw;
        }
    }
}

bool TAsistencia::Limpiar()
{
    TDeviceSDK& sdk = FOwner.SDK();
    const int dev = FOwner.DevID();
    sdk.EnableDevice(dev, false);
    bool ok = false;
    try {
        ok = sdk.ClearAttendanceLog(dev);
        if (ok)
            sdk.RefreshData(dev);
        else
            FOwner.LeerErrorCode();
    } catch (...) {
        // The clock's keyboard is released on every path, also when the SDK raises.
        sdk.EnableDevice(dev, true);
        throw;
    }
    sdk.EnableDevice(dev, true);
    return ok;
}

namespace {
// The keyboard locked while it lives, released on every way out. The release is asked for
// also after a refused lock: a clock that half took it must not stay locked.
class TTecladoBloqueado {
public:
    TTecladoBloqueado(TDeviceSDK& ASDK, int ADevID) : FSDK(ASDK), FDevID(ADevID)
    {
        FBloqueado = FSDK.EnableDevice(FDevID, false);
    }
    ~TTecladoBloqueado()
    {
        try {
            FSDK.EnableDevice(FDevID, true);
        } catch (...) {
            // A destructor may not raise; a connection that failed here has failed for good,
            // and the clock frees its keyboard when the connection goes.
        }
    }
    TTecladoBloqueado(const TTecladoBloqueado&) = delete;
    TTecladoBloqueado& operator=(const TTecladoBloqueado&) = delete;

    bool Bloqueado() const { return FBloqueado; }

private:
    TDeviceSDK& FSDK;
    int FDevID;
    bool FBloqueado = false;
};
}  // namespace

TLimpiezaComprobada TAsistencia::LimpiarComprobando(const TComprobacion& AComprobar)
{
    TDeviceSDK& sdk = FOwner.SDK();
    const int dev = FOwner.DevID();
    const TTecladoBloqueado teclado(sdk, dev);
    if (!teclado.Bloqueado()) {
        FOwner.RegistrarError(QStringLiteral("Bloquear el teclado"));
        return TLimpiezaComprobada::SinBloqueo;
    }
    std::vector<TMarcacion> noValidas;
    if (!Descargar({}, &noValidas))
        return TLimpiezaComprobada::SinLectura;
    if (!AComprobar(*this, noValidas))
        return TLimpiezaComprobada::Retenida;
    if (!sdk.ClearAttendanceLog(dev)) {
        FOwner.RegistrarError(QStringLiteral("Borrar asistencia"));
        return TLimpiezaComprobada::Rechazada;
    }
    sdk.RefreshData(dev);
    return TLimpiezaComprobada::Hecha;
}
