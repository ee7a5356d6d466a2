#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TMarcacionesReloj;
struct TMarcacion;
class TReloj;
class TRejillaTexto;
class TTablaMemoria;

// The names of the twelve table fields that TAsistencia::GuardarDataset fills, one per
// value of the attendance record.
class TDataSetCamposAsistencia {
public:
    const QString& Codigo() const { return FCodigo; }
    void SetCodigo(const QString& AValor) { FCodigo = AValor; }
    const QString& Year() const { return FYear; }
    void SetYear(const QString& AValor) { FYear = AValor; }
    const QString& Minutos() const { return FMinutos; }
    void SetMinutos(const QString& AValor) { FMinutos = AValor; }
    const QString& InOut() const { return FInOut; }
    void SetInOut(const QString& AValor) { FInOut = AValor; }
    const QString& Hora() const { return FHora; }
    void SetHora(const QString& AValor) { FHora = AValor; }
    const QString& Mes() const { return FMes; }
    void SetMes(const QString& AValor) { FMes = AValor; }
    const QString& FechaHora() const { return FFechaHora; }
    void SetFechaHora(const QString& AValor) { FFechaHora = AValor; }
    const QString& Dia() const { return FDia; }
    void SetDia(const QString& AValor) { FDia = AValor; }
    const QString& Segundos() const { return FSegundos; }
    void SetSegundos(const QString& AValor) { FSegundos = AValor; }
    const QString& WorkCode() const { return FWorkCode; }
    void SetWorkCode(const QString& AValor) { FWorkCode = AValor; }
    const QString& Verify() const { return FVerify; }
    void SetVerify(const QString& AValor) { FVerify = AValor; }
    const QString& DevID() const { return FDevID; }
    void SetDevID(const QString& AValor) { FDevID = AValor; }

    // The field names in the order of the values of a record line (DevID first, WorkCode
    // last).
    QStringList EnOrdenDeRegistro() const;

private:
    QString FCodigo = QStringLiteral("Codigo");
    QString FYear = QStringLiteral("Year");
    QString FMinutos = QStringLiteral("Minutos");
    QString FInOut = QStringLiteral("InOut");
    QString FHora = QStringLiteral("Hora");
    QString FMes = QStringLiteral("Mes");
    QString FFechaHora = QStringLiteral("Fecha_Hora");
    QString FDia = QStringLiteral("Dia");
    QString FSegundos = QStringLiteral("Segundos");
    QString FWorkCode = QStringLiteral("WorkCode");
    QString FVerify = QStringLiteral("Verify");
    QString FDevID = QStringLiteral("DevID");
};

// How an erasing that looks at the punches first ended (TAsistencia::LimpiarComprobando).
enum class TLimpiezaComprobada {
    SinConexion,  // the clock could not be reached: nothing was asked of it
    SinBloqueo,   // the clock did not lock its keyboard: nothing was read or erased
    SinLectura,   // the punches could not be read again: nothing was erased
    Retenida,     // the check found a punch that may not go yet: nothing was erased
    Hecha,        // erased
    Rechazada,    // the clock refused to erase
};

// The attendance records (punches) of one clock: downloads every record, gives them as a
// list of record lines, shows them in a grid, saves them as CSV text, appends them to a
// table and erases them on the clock. It never opens or closes the connection.
//
// A download is kept as the punches themselves (TMarcacionesReloj); the list of lines is
// made from them the first time it is asked for, so a download that goes straight into
// the attendance table never builds a million texts.
//
// A record line is the comma text of twelve values: DevID, Codigo, Verify, InOut, Year,
// Mes, Dia, Hora, Minutos, Segundos, Fecha_Hora (the regional date-time text, the time
// left out at exactly midnight) and WorkCode.
//
// GuardarCSV, GuardarDataset and LineasRegistro only read the download and keep nothing:
// they may run on an operation's thread while a grid of the window shows the same punches.
class TAsistencia {
public:
    // Hears how many records are done, every few thousand; it may raise (a cancel) to stop
    // the work there.
    using TAlAvanzar = std::function<void(int AHechos)>;
    // Whether the punches just read may be erased: those of the list, and those set aside
    // because their parts form no valid date-time.
    using TComprobacion = std::function<bool(const TAsistencia& ALeidas, const std::vector<TMarcacion>& ANoValidas)>;

    explicit TAsistencia(TReloj& AOwner);
    TAsistencia(const TAsistencia&) = delete;
    TAsistencia& operator=(const TAsistencia&) = delete;

    TDataSetCamposAsistencia& DataSetCamposAsistencia() { return FDataSetCamposAsistencia; }
    const TDataSetCamposAsistencia& DataSetCamposAsistencia() const
    {
        return FDataSetCamposAsistencia;
    }
    const QStringList& Asistencia() const;
    void SetAsistencia(const QStringList& AAsistencia);
    int Total() const;

    // Replaces the list with every record on the clock. An empty clock gives true and no
    // records. When the read cannot be made (no connection, a refusal, a time-out, a
    // transfer cut short) the list is left empty, the owner's ErrorCode and status log
    // say why and the result is false: an unread clock must never look like an empty one,
    // or the operator could erase punches that were never saved.
    // A record whose date and time parts form no valid date-time raises EConvertError;
    // the records read before it stay in the list. With ANoValidas such a record goes there
    // instead, as the clock handed it back, and the download goes on. AAlLeer hears of the
    // records taken from the transfer; what it raises ends the download the same way.
    bool Descargar(const TAlAvanzar& AAlLeer = {}, std::vector<TMarcacion>* ANoValidas = nullptr);
    // The punches of the last download as the clock handed them back; none when the list
    // was given as lines.
    std::shared_ptr<const TMarcacionesReloj> Marcaciones() const { return FMarcaciones; }
    // Takes punches as the list, as a download would leave them.
    void SetMarcaciones(std::shared_ptr<TMarcacionesReloj> AMarcaciones);
    // Shows the list in the grid: a title row ("Reg", "DevID", "Código", "Fecha / Hora"),
    // a title column with the record numbers from 1, and one row per record (one empty row
    // when there are none).
    void EnviarStringGrid(TRejillaTexto& AStringGrid) const;
    // Writes the record lines as the attendance CSV file (no header). Raises EFCreateError.
    void GuardarCSV(const QString& AArchivo) const;
    // The record lines, made afresh for the caller (the list that Asistencia keeps is not
    // touched). AAlAvanzar hears of the lines made.
    QStringList LineasRegistro(const TAlAvanzar& AAlAvanzar = {}) const;
    // Appends one row per record to an open table, after the rows it holds. A value the
    // table cannot convert raises its conversion error; the rows posted before it stay and
    // the half-filled row is dropped.
    void GuardarDataset(TTablaMemoria& ADataset) const;
    // Erases the attendance records on the clock, with the clock locked meanwhile. On a
    // refusal the owner's ErrorCode holds the reason (no status line).
    bool Limpiar();
    // Erases the attendance records only when AComprobar, given every punch on the clock
    // read again with its keyboard locked, allows it: no punch made between the check and
    // the erasing can be lost. A clock that does not lock is neither read nor erased. The
    // list then holds the punches read; the keyboard is released on every path. Refusals
    // leave a line in the owner's status log.
    TLimpiezaComprobada LimpiarComprobando(const TComprobacion& AComprobar);

private:
    bool GuardarDatasetDesdeMarcaciones(TTablaMemoria& ADataset) const;
    void GuardarDatasetDesdeLineas(TTablaMemoria& ADataset) const;

    TReloj& FOwner;
    TDataSetCamposAsistencia FDataSetCamposAsistencia;
    // The last download (shared, unchanged, with the grids that show it), or none when
    // the list was given as lines.
    std::shared_ptr<TMarcacionesReloj> FMarcaciones;
    // The record lines: those given, or those of FMarcaciones once asked for.
    mutable QStringList FAsistencia;
    mutable bool FLineasHechas = true;
};
