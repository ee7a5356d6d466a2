/*
 * Picks a report's workdays by date range and employee search, then adds them up.
 * SeleccionarJornadas returns positions in AInforme.Jornadas in report order. TotalizarJornadas
 * relies on that order to group each employee's workdays into one record, and SumarTotales adds
 * those records into a single one.
 */
#include "operaciones/seleccionjornadas.h"

#include <QStringList>

#include <algorithm>

namespace {
// Letter case and accents do not tell names apart in a search: "garcia" finds "García".
QString Plegar(const QString& ATexto)
{
    QString plegado;
    // Form D splits an accented letter into its base letter plus a combining mark. Dropping the
    // non-spacing marks and case-folding the rest leaves only base letters.
    for (const QChar c : ATexto.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            plegado += c.toCaseFolded();
    return plegado;
}

// The filter text is parsed once. Codes match exactly, name terms match as substrings of the
// folded name, and an employee matching any term is chosen.
struct TBusquedaEmpleados {
    std::vector<qint32> Codigos;
    QStringList Nombres;

    explicit TBusquedaEmpleados(const QString& ATexto)
    {
        // Example: "12, lopez ,,7" gives codes 12 and 7 and the name term "lopez". The empty piece
        // between the commas is dropped, and a term of only spaces trims to empty and is ignored.
        for (const QString& termino : ATexto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString limpio = termino.trimmed();
            bool esNumero = false;
            const qint32 codigo = limpio.toInt(&esNumero);
            if (esNumero)
                Codigos.push_back(codigo);
            else if (!limpio.isEmpty())
                Nombres << Plegar(limpio);
        }
    }
    bool Todos() const { return Codigos.empty() && Nombres.isEmpty(); }
    bool Encuentra(const TEmpleadoJornadas& AEmpleado) const
    {
        if (std::find(Codigos.begin(), Codigos.end(), AEmpleado.Codigo) != Codigos.end())
            return true;
        if (Nombres.isEmpty() || AEmpleado.Nombre.isEmpty())
            return false;
        const QString nombre = Plegar(AEmpleado.Nombre);
        return std::any_of(Nombres.begin(), Nombres.end(), [&](const QString& n) { return nombre.contains(n); });
    }
};
}  // namespace

std::vector<qint32> SeleccionarJornadas(const TInformeJornadas& AInforme, const TFiltroJornadas& AFiltro)
{
    const TBusquedaEmpleados busqueda(AFiltro.Empleados);
    // Every flag starts as "no search terms", so with an empty search all employees are chosen
    // without testing each one.
    std::vector<bool> elegidos(AInforme.Empleados.size(), busqueda.Todos());
    if (!busqueda.Todos())
        for (size_t e = 0; e < elegidos.size(); ++e)
            elegidos[e] = busqueda.Encuentra(AInforme.Empleados[e]);
    std::vector<qint32> seleccion;
    for (size_t j = 0; j < AInforme.Jornadas.size(); ++j) {
        const TJornada& jornada = AInforme.Jornadas[j];
        // The workday's Empleado indexes the flags, one per report employee. Both date bounds are
        // inclusive.
        if (elegidos[size_t(jornada.Empleado)] && jornada.Dia >= AFiltro.DiaDesde && jornada.Dia <= AFiltro.DiaHasta)
            seleccion.push_back(qint32(j));
    }
    return seleccion;
}

std::vector<TTotalJornadas> TotalizarJornadas(const TInformeJornadas& AInforme, const std::vector<qint32>& ASeleccion)
{
    std::vector<TTotalJornadas> totales;
    for (const qint32 j : ASeleccion) {
        const TJornada& jornada = AInforme.Jornadas[size_t(j)];
        // The selection keeps the report's order, so one employee's workdays come together.
        if (totales.empty() || totales.back().Empleado != jornada.Empleado)
            totales.push_back({jornada.Empleado, 0, 0, 0, 0});
        TTotalJornadas& total = totales.back();
        ++total.Jornadas;
        // A workday with any nonzero Avisos counts once, however many flags it shows.
        total.ConAvisos += jornada.Avisos != 0 ? 1 : 0;
        total.Pares += jornada.Pares;
        total.Segundos += jornada.Segundos;
    }
    return totales;
}

TTotalJornadas SumarTotales(const std::vector<TTotalJornadas>& ATotales)
{
    // Empleado -1 marks the sum as belonging to no single employee.
    TTotalJornadas suma{-1, 0, 0, 0, 0};
    for (const TTotalJornadas& total : ATotales) {
        suma.Jornadas += total.Jornadas;
        suma.ConAvisos += total.ConAvisos;
        suma.Pares += total.Pares;
        suma.Segundos += total.Segundos;
    }
    return suma;
}
