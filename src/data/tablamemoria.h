#pragma once

#include "data/campo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class QIODevice;
class TColumna;
struct TColumnaNueva;
struct TDatosTabla;

enum class TEstadoTabla { Inactive, Browse, Edit, Insert };

// Options of Locate: by default the value must equal the field's value exactly (texts
// case-sensitive, whole value).
struct TOpcionesLocate {
    bool SinMayusculas = false;  // texts compared without regard to case
    bool Parcial = false;        // texts: the field's value begins with the searched text
};

// A table held entirely in memory: typed fields, rows, a current record, a filter and an
// ascending order by one field, saved and loaded in the dataset format of
// docs/formats.md (.fds attendance files, .dat cache files, datasets on the wire).
//
// Rows are stored by column, so a million attendance rows stay compact and filter and
// sort quickly. "Records" are the rows the filter lets through, in the current order
// (load order when none); record numbers count them from 1. Filter and order belong to
// the table: they survive Close, Open and every load, and are applied again to new rows.
//
// Views attach through the signals below (TModeloTabla does it); while controls are
// disabled no signal is sent, and EnableControls sends what the views need to catch up.
class TTablaMemoria : public QObject {
    Q_OBJECT
public:
    explicit TTablaMemoria(const QString& nombre = QString(), QObject* parent = nullptr);
    ~TTablaMemoria() override;
    TTablaMemoria(const TTablaMemoria&) = delete;
    TTablaMemoria& operator=(const TTablaMemoria&) = delete;

    // The table's name: the dataset's name inside a dataset list ("memServidor").
    QString Nombre() const;
    void SetNombre(const QString& nombre);

    // --- Structure (changed only while the table is closed; EDatabaseError otherwise) ---
    void AddField(const TDefinicionCampo& definicion);  // a duplicate or empty name raises
    void AddField(const QString& nombre, TTipoCampo tipo, int tamanio = 0);
    void ClearFields();
    const TDefinicionesCampos& FieldDefs() const;
    int FieldCount() const;
    int FieldIndex(const QString& nombre) const;  // case-insensitive; -1 when missing
    TCampo FieldByName(const QString& nombre);    // EDatabaseError "Field 'X' not found"
    TCampo Fields(int indice);
    // Takes the fields of another table, or those stored in a dataset file (rows are not
    // read). The table must be closed; filter and order are kept.
    void CopyStructure(const TTablaMemoria& origen);
    void CopyStructureFromFile(const QString& ruta);
    // Header text of a field for views; allowed while open, views are told.
    void SetDisplayLabel(const QString& campo, const QString& etiqueta);

    // --- Open, close, empty ---
    bool Active() const;
    void Open();          // opens empty; EDatabaseError when the table has no fields
    void Close();         // discards the rows (and any edit); the structure stays
    void EmptyDataSet();  // removes every row, stays open
    TEstadoTabla State() const;

    // --- Editing ---
    void Append();   // a new empty record, placed at the end of the load order on Post
    void Edit();     // edits the current record; EDatabaseError when there is none
    void Post();     // stores the record; auto-increment fields left null are numbered
    void Cancel();   // forgets the record being edited or appended
    void Delete();   // removes the current record
    // Appends rows given column by column, as Append, the field setters (in the order of
    // the columns) and Post would one row at a time, without the cost of doing it a cell
    // at a time: fields without a column are left null (auto-increment ones are numbered),
    // the record of the last row appended becomes the current one. A value that cannot be
    // converted, or a read-only field, raises what its setter raises: the rows before it
    // stay. Views are told once, as after a load, instead of once a row. Every column
    // must have the same number of rows.
    void AgregarFilas(const std::vector<TColumnaNueva>& columnas);
    // Appends every record of another table (its filter and order decide which and in
    // what order), copying fields of the same name; read-only fields are copied too.
    void AppendRecords(const TTablaMemoria& origen);

    // --- Navigation (among the records: filtered and ordered) ---
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const;      // true after Next on the last record, and when there are none
    bool Bof() const;      // true after First or Prior on the first record, and when empty
    bool IsEmpty() const;
    int RecNo() const;     // 1-based; 0 when there is no current record
    void SetRecNo(int registro);  // clamped to the records there are
    int RecordCount() const;      // records the filter lets through; 0 when closed
    // Makes the first record (in the current order, among those the filter lets through)
    // whose field equals the value the current record. False, and no move, when none
    // does. The value is converted to the field's type: EConvertError when it cannot be.
    bool Locate(const QString& campo, const QVariant& valor, TOpcionesLocate opciones = {});

    // --- Filter and order ---
    // The filter expression: comparisons (= <> < > <= >=) of fields with numbers, quoted
    // texts ('it''s'), TRUE/FALSE or other fields, joined by and/or/not and parentheses;
    // texts compare without regard to case; a date-time field compares with a quoted date
    // in the regional form or as 'yyyy-mm-dd hh:mm:ss'. Setting it while Filtered, or
    // switching Filtered on, checks it against the fields: an unknown field, a bad value
    // or bad syntax raises EDatabaseError (EConvertError for a value) and leaves the filter
    // off. An empty expression lets every row through.
    QString Filter() const;
    void SetFilter(const QString& expresion);
    bool Filtered() const;
    void SetFiltered(bool activo);
    // Ascending order by one field, stable (equal values keep their load order); empty
    // means the load order. An unknown field raises EDatabaseError and leaves the order
    // as it was.
    QString IndexFieldNames() const;
    void SetIndexFieldNames(const QString& campo);

    // --- Attached views ---
    void DisableControls();   // nested: counted
    void EnableControls();
    bool ControlsDisabled() const;

    // --- Files and streams (docs/formats.md) ---
    // Saving writes the structure and every row in load order, whatever filter and order
    // are in force (a record being edited is not included). Files are replaced atomically.
    // Loading closes the table first and replaces its rows: a table without fields takes
    // the stream's structure, one with fields needs the same field names and types (in
    // any order); then it opens on the first record with filter and order applied. A
    // damaged or truncated stream raises EReadError and leaves the table closed.
    void SaveToFile(const QString& ruta) const;   // EFCreateError when it cannot be written
    void LoadFromFile(const QString& ruta);       // EFOpenError when it cannot be read
    void SaveToStream(QIODevice& destino) const;
    void LoadFromStream(QIODevice& origen);       // reads to the end of the device
    QByteArray SaveToBytes() const;
    void LoadFromBytes(QByteArrayView datos);

    // --- Direct reading for views: record position 0..RecordCount()-1, no move ---
    bool EsNulo(int registro, int campo) const;
    QVariant Valor(int registro, int campo) const;    // as TCampo::AsVariant
    TValor ValorTipado(int registro, int campo) const;  // in the field's representation
    QString Texto(int registro, int campo) const;     // as TCampo::DisplayText
    // Bytes the rows, the record order and the filter take in memory (for benchmarks).
    qint64 MemoriaUsada() const;

Q_SIGNALS:
    // The structure or the set of records changed (open, close, load, filter, order,
    // empty, delete, labels): views read everything again.
    void Reiniciado();
    // One record was added at this position (an Append posted).
    void RegistroInsertado(int registro);
    // The values of the record at this position changed in place (an Edit posted).
    void RegistroActualizado(int registro);
    // The current record moved to this position (-1: none).
    void RegistroActualCambiado(int registro);

private:
    friend class TCampo;
    struct TEstado;
    std::unique_ptr<TEstado> d;

    TValor LeerCampo(int campo) const;
    void EscribirCampo(int campo, const TValor& valor);
    void AvisarReinicio();
    void AvisarMovimiento(int anterior);
    void ExigirCerrada(const char* operacion) const;
    void ExigirAbierta() const;
    void Estructurar(const TDefinicionesCampos& definiciones);
    void Activar();
    void TerminarEdicion();
    void AplicarFiltro();
    void PostAgregado();
    void PostEditado();
    void AgregarFilasPorColumnas(const std::vector<TColumnaNueva>& columnas, int filas);
    void AgregarFilasUnaAUna(const std::vector<TColumnaNueva>& columnas, int filas);
    void SituarTrasAgregar(int primeraNueva, int filaAntes);
    void AdoptarDatos(TDatosTabla&& datos);
    // Closes the table for a load, handing over the columns of its rows: the load reuses
    // their memory, since fresh pages are most of the cost of loading a large table.
    std::vector<TColumna> CerrarParaCargar();
    static QByteArray LeerArchivo(const QString& ruta);
};
