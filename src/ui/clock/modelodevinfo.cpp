/*
 * Holds the clock's device parameters as a fixed two-column table, names at the left and value
 * texts at the right. The names come from the device labels, cut at their "=", and never change.
 * SetLineas fills the values from "label=value" lines, SetValor sets one value, and setData,
 * reached only through editing, also emits ValorValidado so the window can flag that parameter as
 * modified. Parameter numbers start at 1 while rows start at 0.
 */
#include "ui/clock/modelodevinfo.h"

#include "clock/parametrosreloj.h"

namespace {
constexpr int columnaClave = 0;
constexpr int columnaValor = 1;

// "Idioma=3" gives "Idioma"; a label without "=" makes indexOf return -1, and left(-1) returns the
// whole label.
QString SinIgual(const QString& AEtiqueta)
{
    return AEtiqueta.left(AEtiqueta.indexOf(QLatin1Char('=')));
}
}  // namespace

TModeloDevInfo::TModeloDevInfo(QObject* AOwner) : QAbstractTableModel(AOwner)
{
    for (const QString& etiqueta : DeviceInfoLabels())
        FClaves << SinIgual(etiqueta);
    // One empty value per name keeps both lists the same length, which data and SetValor rely on.
    for (int i = 0; i < FClaves.size(); ++i)
        FValores << QString();
}

int TModeloDevInfo::rowCount(const QModelIndex& AParent) const
{
    return AParent.isValid() ? 0 : static_cast<int>(FClaves.size());
}

int TModeloDevInfo::columnCount(const QModelIndex& AParent) const
{
    return AParent.isValid() ? 0 : 2;
}

QVariant TModeloDevInfo::data(const QModelIndex& AIndice, int ARol) const
{
    // Only display and edit roles carry text; every other role, and any index outside the table,
    // gets an empty variant.
    if (!checkIndex(AIndice, CheckIndexOption::IndexIsValid) || (ARol != Qt::DisplayRole && ARol != Qt::EditRole))
        return {};
    return AIndice.column() == columnaClave ? FClaves.at(AIndice.row()) : FValores.at(AIndice.row());
}

QVariant TModeloDevInfo::headerData(int ASeccion, Qt::Orientation AOrientacion, int ARol) const
{
    if (AOrientacion != Qt::Horizontal || ARol != Qt::DisplayRole)
        return QAbstractTableModel::headerData(ASeccion, AOrientacion, ARol);
    return ASeccion == columnaClave ? QStringLiteral("Opcion") : QStringLiteral("Valor");
}

Qt::ItemFlags TModeloDevInfo::flags(const QModelIndex& AIndice) const
{
    Qt::ItemFlags banderas = QAbstractTableModel::flags(AIndice);
    if (AIndice.isValid() && AIndice.column() == columnaValor)
        banderas |= Qt::ItemIsEditable;
    return banderas;
}

bool TModeloDevInfo::setData(const QModelIndex& AIndice, const QVariant& AValor, int ARol)
{
    if (ARol != Qt::EditRole || !checkIndex(AIndice, CheckIndexOption::IndexIsValid)
        || AIndice.column() != columnaValor)
        return false;
    // The row is shifted to its parameter number, and SetValor emits dataChanged for the edited
    // cell.
    SetValor(AIndice.row() + 1, AValor.toString());
    Q_EMIT ValorValidado(AIndice.row() + 1);
    return true;
}

void TModeloDevInfo::SetLineas(const QStringList& ALineas)
{
    // Extra lines are ignored, and when there are fewer lines than parameters the remaining values
    // keep what they had.
    const qsizetype total = qMin(ALineas.size(), FValores.size());
    for (qsizetype i = 0; i < total; ++i)
        FValores[i] = ALineas.at(i).mid(ALineas.at(i).indexOf(QLatin1Char('=')) + 1);
    // The whole value column is reported changed at once, rather than cell by cell.
    Q_EMIT dataChanged(index(0, columnaValor), index(rowCount() - 1, columnaValor));
}

QString TModeloDevInfo::Valor(int AParametro) const
{
    // value() returns an empty text for a parameter number outside 1 to the number of rows.
    return FValores.value(AParametro - 1);
}

void TModeloDevInfo::SetValor(int AParametro, const QString& AValor)
{
    if (AParametro < 1 || AParametro > FValores.size())
        return;
    FValores[AParametro - 1] = AValor;
    const QModelIndex celda = index(AParametro - 1, columnaValor);
    Q_EMIT dataChanged(celda, celda);
}

QStringList TModeloDevInfo::ListaOpciones(int AParametro)
{
    // Parameters without a list get an empty list, which the delegate and the window treat as
    // typed-in.
    return DeviceInfoPickLists().value(AParametro);
}
