#pragma once

#include <QObject>
#include <QString>
#include <optional>

class TTablaMemoria;

// What the operator narrows the attendance table to and orders it by. A month or day of 0
// and an absent code filter nothing on that field; an empty order keeps the loaded order.
struct TCriteriosAsistencia {
    std::optional<qint32> Codigo;
    int Mes = 0;
    int Dia = 0;
    QString Orden;  // "Codigo", "Mes" or "Dia"

    bool operator==(const TCriteriosAsistencia&) const = default;
};

// The filter and order in force on the attendance table, one object that everything showing
// them follows through Cambiado: the view's bottom line, the filter window's fields and the
// upload window's description. Only Aplicar and QuitarFiltros change the table's filter and
// order; both belong to the table and stay when another file is loaded into it.
class TFiltroAsistencia : public QObject {
    Q_OBJECT
public:
    explicit TFiltroAsistencia(TTablaMemoria& ATabla, QObject* AOwner = nullptr);

    const TCriteriosAsistencia& Criterios() const { return FCriterios; }
    // The line under the grid: what is in force and how many records it lets through, as it
    // was when last applied; before anything was applied, the invitation to load a file.
    const QString& Linea() const { return FLinea; }
    bool Aplicado() const { return FAplicado; }
    bool Filtrado() const;

    // Puts the criteria on the table, writes the line and says so. An expression the table
    // rejects raises, leaving the table unfiltered and the line as it was.
    void Aplicar(const TCriteriosAsistencia& ACriterios);
    // Switches the table's filter off; when criteria were applied, applies them again without
    // code, month and day, the order kept. False when nothing was ever applied.
    bool QuitarFiltros();

Q_SIGNALS:
    void Cambiado();

private:
    TTablaMemoria& FTabla;
    TCriteriosAsistencia FCriterios;
    QString FLinea;
    bool FAplicado = false;
};

// The filter expression of the criteria, each test in parentheses joined by " and ", for
// example "(Codigo = 25) and (Mes = 7)"; empty when they filter nothing.
QString ExpresionFiltroAsistencia(const TCriteriosAsistencia& ACriterios);
// What the criteria do, for the operator: "Filtrando por codigo: 25, Mes: 7. Ordenado por Dia."
// or "No hay filtros aplicados" with the order sentence, if any.
QString DescripcionFiltroAsistencia(const TCriteriosAsistencia& ACriterios);
