#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

class QItemSelectionModel;
class TTablaMemoria;

// A Qt table model that shows a TTablaMemoria to views without copying its rows: every
// cell is read from the table when the view asks. One row per record (filter and order
// of the table), one column per visible field. Texts by type: date-times in the regional
// form, numbers right-aligned.
//
// Binding (EnlazarSeleccion): the view's current row becomes the table's current record,
// and when the table's current record moves the view selects that row, except while the
// table's controls are disabled.
class TModeloTabla : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeloTabla(TTablaMemoria* tabla, QObject* parent = nullptr);
    ~TModeloTabla() override;

    TTablaMemoria* Tabla() const { return FTabla; }

    // Which fields are columns, in this order; empty (the default) means every field of
    // the table in its own order. Names the table does not have are skipped.
    void SetColumnas(const QStringList& campos);
    QStringList Columnas() const;              // the fields shown now, visible ones only
    void SetVisible(const QString& campo, bool visible);
    bool Visible(const QString& campo) const;
    void SetEncabezado(const QString& campo, const QString& texto);  // empty: the field's label
    QString CampoDeColumna(int columna) const;
    int ColumnaDeCampo(const QString& campo) const;  // -1 when not shown

    void EnlazarSeleccion(QItemSelectionModel* seleccion);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct TEstado;
    std::unique_ptr<TEstado> d;
    QPointer<TTablaMemoria> FTabla;

    void Reiniciar();
    void AlInsertar(int registro);
    void AlActualizar(int registro);
    void AlMoverRegistro(int registro);
    void AlCambiarFilaVista(const QModelIndex& actual);
    void RecalcularColumnas();
};
