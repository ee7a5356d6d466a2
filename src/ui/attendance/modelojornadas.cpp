#include "ui/attendance/modelojornadas.h"

#include "common/fechahora.h"
#include "operaciones/textosjornadas.h"

#include <QColor>

namespace {
bool EsNumero(int AColumna)
{
    return AColumna == cjCodigo || AColumna == cjPares || AColumna == cjTiempo;
}

// The last punch of a night shift falls on a later date than its workday: "06:00:00 (+1)".
QString TextoUltima(const TInformeJornadas& AInforme, const TJornada& AJornada)
{
    const TFechaHora ultima = AInforme.Ultima(AJornada);
    const qint32 dias = DiaDeSegundos(SegundosDeFechaHora(ultima)) - AJornada.Dia;
    return dias == 0 ? TextoHora(ultima) : QStringLiteral("%1 (+%2)").arg(TextoHora(ultima)).arg(dias);
}
}  // namespace

QColor ColorAviso()
{
    return QColor(255, 243, 205);
}

void TModeloJornadas::Mostrar(std::shared_ptr<const TInformeJornadas> AInforme,
                              std::shared_ptr<const std::vector<qint32>> ASeleccion)
{
    beginResetModel();
    FInforme = std::move(AInforme);
    FSeleccion = std::move(ASeleccion);
    endResetModel();
}

int TModeloJornadas::rowCount(const QModelIndex& AParent) const
{
    return AParent.isValid() || !FSeleccion ? 0 : int(FSeleccion->size());
}

int TModeloJornadas::columnCount(const QModelIndex& AParent) const
{
    return AParent.isValid() ? 0 : cjColumnas;
}

QVariant TModeloJornadas::data(const QModelIndex& AIndice, int ARol) const
{
    if (!AIndice.isValid() || AIndice.row() >= rowCount())
        return {};
    const TJornada& jornada = FInforme->Jornadas[size_t((*FSeleccion)[size_t(AIndice.row())])];
    switch (ARol) {
    case Qt::DisplayRole: return Texto(jornada, AIndice.column());
    case RolValor: return Valor(jornada, AIndice.column());
    case Qt::TextAlignmentRole:
        return int((EsNumero(AIndice.column()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::BackgroundRole: return jornada.Avisos ? QVariant(ColorAviso()) : QVariant();
    default: return {};
    }
}

QVariant TModeloJornadas::Texto(const TJornada& AJornada, int AColumna) const
{
    switch (AColumna) {
    case cjCodigo: return QString::number(FInforme->Empleado(AJornada).Codigo);
    case cjNombre: return FInforme->Empleado(AJornada).Nombre;
    case cjFecha: return FechaDeDia(AJornada.Dia).toString(PatronFechaCorta());
    case cjPrimera: return TextoHora(FInforme->Primera(AJornada));
    case cjUltima: return TextoUltima(*FInforme, AJornada);
    case cjPares: return QString::number(AJornada.Pares);
    case cjTiempo: return TextoDuracion(AJornada.Segundos, false);
    case cjAvisos: return TextoAvisos(AJornada.Avisos);
    default: return {};
    }
}

QVariant TModeloJornadas::Valor(const TJornada& AJornada, int AColumna) const
{
    switch (AColumna) {
    case cjCodigo: return FInforme->Empleado(AJornada).Codigo;
    case cjNombre: return FInforme->Empleado(AJornada).Nombre;
    case cjFecha: return AJornada.Dia;
    case cjPrimera: return FInforme->Primera(AJornada);
    case cjUltima: return FInforme->Ultima(AJornada);
    case cjPares: return AJornada.Pares;
    case cjTiempo: return AJornada.Segundos;
    case cjAvisos: return AJornada.Avisos;
    default: return {};
    }
}

QVariant TModeloJornadas::headerData(int ASeccion, Qt::Orientation AOrientacion, int ARol) const
{
    if (AOrientacion != Qt::Horizontal || ARol != Qt::DisplayRole)
        return QAbstractTableModel::headerData(ASeccion, AOrientacion, ARol);
    return EncabezadosJornadas().value(ASeccion);
}
