#include "clock/asistencia.h"

#include "clock/registroasistencia.h"
#include "clock/rejillatexto.h"
#include "clock/reloj.h"
#include "clock/sdk/tdevicesdk.h"
#include "common/archivotexto.h"
#include "common/errores.h"
#include "common/formato.h"
#include "common/textocomas.h"
#include "data/tablamemoria.h"

#include <memory>
#include <vector>

QStringList TDataSetCamposAsistencia::EnOrdenDeRegistro() const
{
    return {FDevID, FCodigo, FVerify, FInOut, FYear, FMes,
            FDia,   FHora,   FMinutos, FSegundos, FFechaHora, FWorkCode};
}

namespace {
// The grid's view of the record lines: a copy of the list (Qt shares it until one side
// changes), read cell by cell when a view paints. A later download replaces the clock's
// list and leaves this copy, and the grid, as they were.
class TBloqueAsistencia : public TBloqueRejilla {
public:
    explicit TBloqueAsistencia(QStringList ALineas) : FLineas(std::move(ALineas)) {}

    int Filas() const override { return static_cast<int>(FLineas.size()); }
    int Columnas() const override { return 4; }
    QString Celda(int AColumna, int AFila) const override
    {
        if (AColumna == 0)
            return QString::number(AFila + 1);
        static constexpr int valores[] = {ValorAsistencia::DevID, ValorAsistencia::Codigo,
                                          ValorAsistencia::FechaHora};
        return LeerTextoComas(FLineas.at(AFila)).value(valores[AColumna - 1]);
    }

private:
    QStringList FLineas;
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

bool TAsistencia::Descargar()
{
    FAsistencia.clear();
    TDeviceSDK& sdk = FOwner.SDK();
    const int dev = FOwner.DevID();
    // An empty clock prepares the read and then hands back nothing. A read that cannot be
    // prepared at all (no connection, refused, timed out, cut short) is a failure: it must
    // not pass for an empty clock.
    if (!sdk.ReadAttendanceLog(dev)) {
        FOwner.RegistrarError(QStringLiteral("Leer asistencia"));
        return false;
    }
    TMarcacionLeida m;
    TTextosFechaHora textos;
    while (sdk.NextAttendanceRecord(dev, m.Codigo, m.Verify, m.InOut, m.Year, m.Mes, m.Dia,
                                    m.Hora, m.Minutos, m.Segundos, m.WorkCode))
        FAsistencia.append(LineaAsistencia(dev, m, textos));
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
    if (Total() > 0)
        AStringGrid.AsignarBloque(0, 1, std::make_shared<TBloqueAsistencia>(FAsistencia));
    AStringGrid.EndUpdate();
}

void TAsistencia::GuardarCSV(const QString& AArchivo) const
{
    GuardarLineas(AArchivo, FAsistencia);
}

void TAsistencia::GuardarDataset(TTablaMemoria& ADataset) const
{
    std::vector<TCampo> campos;
    for (const QString& nombre : FDataSetCamposAsistencia.EnOrdenDeRegistro())
        campos.push_back(ADataset.FieldByName(nombre));
    TControlesDesactivados quietos(ADataset);
    TLectorFechaHoraAsistencia fechas;
    int numero = 0;
    for (const QString& linea : FAsistencia) {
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
