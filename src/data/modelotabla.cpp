/*
 * Presents the rows of a TTablaMemoria to Qt views and keeps a view's current row in step with the
 * table's current record. RecalcularColumnas derives the shown columns from the chosen fields (or
 * all fields) minus the hidden ones, and caches them in TEstado with the row count the views know.
 * Each table signal leads to a full reset, a single row insert or a single row refresh. Model row
 * r is table record r + 1 in RecNo numbering. Moves in either direction set Sincronizando so the
 * other side does not echo them back.
 */
#include "data/modelotabla.h"

#include "data/tablamemoria.h"

#include <QHash>
#include <QItemSelectionModel>
#include <QSet>

struct TModeloTabla::TEstado {
    QStringList Elegidos;               // fields chosen as columns; empty: all
    QSet<QString> Ocultos;              // lower-case names
    QHash<QString, QString> Encabezados;  // lower-case name -> header text
    std::vector<int> Columnas;          // field index of each column shown; -1: see RecalcularColumnas
    QStringList Nombres;                // field name of each column shown
    int Filas = 0;                      // rows the views were told of
    QPointer<QItemSelectionModel> Seleccion;
    bool Sincronizando = false;         // a move we make ourselves must not echo back
};

TModeloTabla::TModeloTabla(TTablaMemoria* tabla, QObject* parent)
    : QAbstractTableModel(parent), d(std::make_unique<TEstado>()), FTabla(tabla)
{
    connect(tabla, &TTablaMemoria::Reiniciado, this, &TModeloTabla::Reiniciar);
    connect(tabla, &TTablaMemoria::RegistroInsertado, this, &TModeloTabla::AlInsertar);
    connect(tabla, &TTablaMemoria::RegistroActualizado, this, &TModeloTabla::AlActualizar);
    connect(tabla, &TTablaMemoria::RegistroActualCambiado, this, &TModeloTabla::AlMoverRegistro);
    connect(tabla, &QObject::destroyed, this, &TModeloTabla::Reiniciar);
    RecalcularColumnas();
    d->Filas = tabla->RecordCount();
}

TModeloTabla::~TModeloTabla() = default;

void TModeloTabla::RecalcularColumnas()
{
    d->Columnas.clear();
    d->Nombres.clear();
    if (!FTabla)
        return;
    // A table with no fields yet (a server list before its first download) shows the chosen
    // columns empty, titles included, so that its grid looks as it will once filled.
    const bool sinCampos = FTabla->FieldCount() == 0;
    QStringList campos = d->Elegidos;
    if (campos.isEmpty())
        for (const TDefinicionCampo& definicion : FTabla->FieldDefs())
            campos << definicion.Nombre;
    for (const QString& campo : campos) {
        const int indice = FTabla->FieldIndex(campo);
        // Unknown names are dropped unless the table has no fields at all. For example, Elegidos
        // {"Id","Precio"} on a table with only Id gives one column, while on a table with no
        // fields it gives two columns at -1.
        if ((indice < 0 && !sinCampos) || d->Ocultos.contains(campo.toLower()))
            continue;
        d->Columnas.push_back(indice);
        // A known field takes the table's own spelling, so CampoDeColumna matches the definitions
        // rather than the caller's casing.
        d->Nombres << (indice >= 0 ? FTabla->FieldDefs()[indice].Nombre : campo);
    }
}

void TModeloTabla::Reiniciar()
{
    beginResetModel();
    RecalcularColumnas();
    // Set between begin and end so views read the new count after the reset.
    d->Filas = FTabla ? FTabla->RecordCount() : 0;
    endResetModel();
    // A RecNo of 0 gives -1, which clears the view's selection.
    if (FTabla)
        AlMoverRegistro(FTabla->RecNo() - 1);
}

void TModeloTabla::AlInsertar(int registro)
{
    // Only one new row next to the known ones can be described as an insert. With Filas 10, a
    // record at 10 is appended; a record at 11, or a count that grew by more than one, forces a
    // full reset.
    if (!FTabla || registro < 0 || registro > d->Filas || FTabla->RecordCount() != d->Filas + 1) {
        Reiniciar();
        return;
    }
    beginInsertRows(QModelIndex(), registro, registro);
    ++d->Filas;
    endInsertRows();
}

void TModeloTabla::AlActualizar(int registro)
{
    // The whole row is refreshed because any field of the record may have changed.
    if (registro >= 0 && registro < d->Filas && !d->Columnas.empty())
        Q_EMIT dataChanged(index(registro, 0), index(registro, columnCount() - 1));
}

void TModeloTabla::AlMoverRegistro(int registro)
{
    if (!d->Seleccion || d->Sincronizando)
        return;
    d->Sincronizando = true;
    if (registro < 0 || registro >= d->Filas || d->Columnas.empty()) {
        d->Seleccion->clearCurrentIndex();
        d->Seleccion->clearSelection();
    } else {
        // Keeps the view's current column where it can; if the current column is 3 and only 2
        // columns remain, it moves to column 1.
        const int columna = std::max(0, d->Seleccion->currentIndex().column());
        d->Seleccion->setCurrentIndex(index(registro, std::min(columna, columnCount() - 1)),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    d->Sincronizando = false;
}

void TModeloTabla::AlCambiarFilaVista(const QModelIndex& actual)
{
    // Moves are ignored while the table is closed or its controls are disabled, and while this
    // model is itself moving the view.
    if (d->Sincronizando || !FTabla || !FTabla->Active() || FTabla->ControlsDisabled() || !actual.isValid())
        return;
    if (actual.row() + 1 == FTabla->RecNo())
        return;
    d->Sincronizando = true;
    // The flag is cleared before rethrowing; otherwise every later move from either side would be
    // ignored.
    try {
        FTabla->SetRecNo(actual.row() + 1);
    } catch (...) {
        d->Sincronizando = false;
        throw;
    }
    d->Sincronizando = false;
}

void TModeloTabla::EnlazarSeleccion(QItemSelectionModel* seleccion)
{
    // Drops the earlier selection model's connection so its row changes no longer move the table.
    if (d->Seleccion)
        disconnect(d->Seleccion, nullptr, this, nullptr);
    d->Seleccion = seleccion;
    if (!seleccion)
        return;
    connect(seleccion, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual, const QModelIndex&) { AlCambiarFilaVista(actual); });
    // Brings the new selection to the table's current record at once.
    if (FTabla)
        AlMoverRegistro(FTabla->RecNo() - 1);
}

void TModeloTabla::SetColumnas(const QStringList& campos)
{
    d->Elegidos = campos;
    Reiniciar();
}

QStringList TModeloTabla::Columnas() const
{
    QStringList nombres;
    for (int c = 0; c < columnCount(); ++c)
        nombres << CampoDeColumna(c);
    return nombres;
}

void TModeloTabla::SetVisible(const QString& campo, bool visible)
{
    // Returns without resetting when the field is already in the requested state.
    if (visible == !d->Ocultos.contains(campo.toLower()))
        return;
    if (visible)
        d->Ocultos.remove(campo.toLower());
    else
        d->Ocultos.insert(campo.toLower());
    Reiniciar();
}

bool TModeloTabla::Visible(const QString& campo) const { return !d->Ocultos.contains(campo.toLower()); }

void TModeloTabla::SetEncabezado(const QString& campo, const QString& texto)
{
    // Kept even for a field not shown now, so it applies once that field becomes a column.
    d->Encabezados.insert(campo.toLower(), texto);
    const int columna = ColumnaDeCampo(campo);
    if (columna >= 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, columna, columna);
}

QString TModeloTabla::CampoDeColumna(int columna) const
{
    if (!FTabla || columna < 0 || columna >= columnCount())
        return QString();
    return d->Nombres[columna];
}

int TModeloTabla::ColumnaDeCampo(const QString& campo) const
{
    // Case-insensitive; returns the first column with that field.
    for (int c = 0; c < columnCount(); ++c)
        if (CampoDeColumna(c).compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int TModeloTabla::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : d->Filas; }

int TModeloTabla::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !FTabla ? 0 : static_cast<int>(d->Columnas.size());
}

QVariant TModeloTabla::data(const QModelIndex& index, int role) const
{
    if (!FTabla || !index.isValid() || index.row() >= d->Filas || index.column() >= columnCount())
        return QVariant();
    const int campo = d->Columnas[size_t(index.column())];
    // Placeholder columns of a table without fields stay empty.
    if (campo < 0)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        // The view shows the table's text, while editors get the stored value.
        return FTabla->Texto(index.row(), campo);
    case Qt::EditRole:
        return FTabla->Valor(index.row(), campo);
    case Qt::TextAlignmentRole: {
        const TTipoCampo tipo = FTabla->FieldDefs()[campo].Tipo;
        const bool numero = tipo == TTipoCampo::Integer || tipo == TTipoCampo::LargeInt || tipo == TTipoCampo::Float;
        return QVariant::fromValue(Qt::Alignment((numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    default:
        return QVariant();
    }
}

QVariant TModeloTabla::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    const QString campo = CampoDeColumna(section);
    if (campo.isEmpty())
        return QVariant();
    const QString propio = d->Encabezados.value(campo.toLower());
    // An empty header text does not override; the field's label is used instead.
    if (!propio.isEmpty())
        return propio;
    const int indice = d->Columnas[size_t(section)];
    // A placeholder column has no definition, so its title is the chosen name.
    return indice >= 0 ? FTabla->FieldDefs()[indice].TextoEtiqueta() : campo;
}
