/*
 * Builds the two Qt Charts pictures of the work-time report. Each entry point first replaces the
 * view's chart through ChartNuevo. It then either leaves a title that explains why there is
 * nothing to draw, or fills a bar series and hands it to Ejes with a category axis below and a
 * value axis on the left. The hours chart stacks one bar set per TSerieHoras over consecutive days
 * starting at DiaDesde. The punch chart is a single set of 24 hourly counts.
 */
#include "ui/attendance/graficosjornadas.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>

namespace {
// Beyond this many bars their dates cannot be read under them; the axis names the range.
constexpr int diasConEtiqueta = 62;

// Replaces the view's chart: the view owns the new one and the old one goes.
QChart* ChartNuevo(QChartView& AVista, const QString& ATitulo)
{
    auto* chart = new QChart();
    chart->setTitle(ATitulo);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    QChart* anterior = AVista.chart();
    AVista.setChart(chart);
    // setChart releases the previous chart instead of deleting it, so the old one is deleted here,
    // after the switch.
    delete anterior;
    AVista.setRenderHint(QPainter::Antialiasing);
    return chart;
}

QString NombreSerie(const TInformeJornadas& AInforme, const TSerieHoras& ASerie)
{
    // A negative employee index marks the single series that sums every employee.
    if (ASerie.Empleado < 0)
        return QStringLiteral("Todos los empleados");
    const TEmpleadoJornadas& empleado = AInforme.Empleados[size_t(ASerie.Empleado)];
    // An employee with no name is labelled by code alone; otherwise the label is the code, a space
    // and the name.
    return empleado.Nombre.isEmpty() ? QString::number(empleado.Codigo)
                                     : QStringLiteral("%1 %2").arg(empleado.Codigo).arg(empleado.Nombre);
}

QString TextoFecha(const QDate& AFecha)
{
    return AFecha.toString(QStringLiteral("dd/MM/yyyy"));
}

// Too many bars for their dates to be read under them: the title names the range instead.
bool DiasSinEtiqueta(const THorasPorDia& AHoras)
{
    return AHoras.Dias > diasConEtiqueta;
}

QBarCategoryAxis* EjeDias(const THorasPorDia& AHoras)
{
    auto* eje = new QBarCategoryAxis();
    const QDate desde = FechaDeDia(AHoras.DiaDesde);
    // Beyond 366 days the range covers more than a year, so the year is added to tell equal
    // day-and-month labels apart.
    const QString patron = AHoras.Dias > 366 ? QStringLiteral("dd/MM/yy") : QStringLiteral("dd/MM");
    QStringList dias;
    for (int d = 0; d < AHoras.Dias; ++d)
        dias << desde.addDays(d).toString(patron);
    eje->append(dias);
    // Over 62 days the labels and grid lines are hidden; from 15 to 62 days the labels turn
    // vertical to fit; up to 14 days they stay horizontal.
    if (DiasSinEtiqueta(AHoras)) {
        eje->setLabelsVisible(false);
        eje->setGridLineVisible(false);
    } else if (AHoras.Dias > 14) {
        eje->setLabelsAngle(-90);
    }
    return eje;
}

QValueAxis* EjeValores(const QString& ATitulo, double AMaximo)
{
    auto* eje = new QValueAxis();
    eje->setTitleText(ATitulo);
    eje->setLabelFormat(QStringLiteral("%.0f"));
    // Leaves 10% headroom above the tallest bar and a floor of 1, so an all-zero chart still has a
    // range: a maximum of 8 hours gives 8.8 before applyNiceNumbers rounds it outward.
    eje->setRange(0, std::max(1.0, AMaximo * 1.1));
    eje->applyNiceNumbers();
    return eje;
}

void Ejes(QChart& AChart, QAbstractBarSeries& ASeries, QAbstractAxis* AEjeX, QValueAxis* AEjeY)
{
    // The series and both axes must belong to the chart before attachAxis can link them.
    AChart.addSeries(&ASeries);
    AChart.addAxis(AEjeX, Qt::AlignBottom);
    AChart.addAxis(AEjeY, Qt::AlignLeft);
    ASeries.attachAxis(AEjeX);
    ASeries.attachAxis(AEjeY);
}

// The highest bar: the sum of a day's stack.
double MaximoDiario(const THorasPorDia& AHoras)
{
    double maximo = 0;
    for (int d = 0; d < AHoras.Dias; ++d) {
        // A stacked bar grows to the sum of its sets, not to the largest one, so each day is
        // summed across series: 3 h and 5 h on the same day make the maximum 8.
        double dia = 0;
        for (const TSerieHoras& serie : AHoras.Series)
            dia += serie.Horas[size_t(d)];
        maximo = std::max(maximo, dia);
    }
    return maximo;
}
}  // namespace

void MostrarHorasPorDia(QChartView& AVista, const TInformeJornadas& AInforme, const THorasPorDia& AHoras)
{
    QChart* chart = ChartNuevo(AVista, QStringLiteral("Horas trabajadas por día"));
    // Over DiasGraficables (3660) days nothing is drawn, and the title alone asks for a shorter
    // range.
    if (AHoras.Dias > DiasGraficables) {
        chart->setTitle(QStringLiteral("Horas trabajadas por día: demasiados días para mostrarlos; acote las fechas"));
        return;
    }
    if (AHoras.Series.empty()) {
        chart->setTitle(QStringLiteral("Horas trabajadas por día: no hay jornadas"));
        return;
    }
    auto* series = new QStackedBarSeries();
    for (const TSerieHoras& serie : AHoras.Series) {
        // One bar set per series, holding one value per day in order from DiaDesde.
        auto* conjunto = new QBarSet(NombreSerie(AInforme, serie));
        for (const double horas : serie.Horas)
            conjunto->append(horas);
        series->append(conjunto);
    }
    series->setBarWidth(0.9);
    // With the dates hidden, the title gives the first and last day instead: 100 days from day d
    // end on d + 99.
    if (DiasSinEtiqueta(AHoras))
        chart->setTitle(QStringLiteral("Horas trabajadas por día, del %1 al %2")
                            .arg(TextoFecha(FechaDeDia(AHoras.DiaDesde)), TextoFecha(FechaDeDia(AHoras.DiaDesde + AHoras.Dias - 1))));
    Ejes(*chart, *series, EjeDias(AHoras), EjeValores(QStringLiteral("Horas"), MaximoDiario(AHoras)));
    // The legend is hidden only when the one series is the all-employees total; Series[0] exists
    // because the empty case returned above.
    chart->legend()->setVisible(AHoras.Series.size() > 1 || AHoras.Series[0].Empleado >= 0);
}

void MostrarMarcacionesPorHora(QChartView& AVista, const std::array<qint64, 24>& ACuenta)
{
    QChart* chart = ChartNuevo(AVista, QStringLiteral("Marcaciones por hora del día"));
    auto* conjunto = new QBarSet(QStringLiteral("Marcaciones"));
    QStringList horas;
    for (int h = 0; h < 24; ++h) {
        // Every hour from 0 to 23 gets a bar, zeros included, so the axis always spans the full
        // day.
        conjunto->append(double(ACuenta[size_t(h)]));
        horas << QString::number(h);
    }
    auto* series = new QBarSeries();
    series->append(conjunto);
    // Touching bars: a histogram, not a comparison of separate things.
    series->setBarWidth(1.0);
    auto* ejeHoras = new QBarCategoryAxis();
    ejeHoras->append(horas);
    ejeHoras->setTitleText(QStringLiteral("Hora"));
    // The value axis is scaled to the busiest hour.
    Ejes(*chart, *series, ejeHoras,
         EjeValores(QStringLiteral("Marcaciones"), double(*std::max_element(ACuenta.begin(), ACuenta.end()))));
    chart->legend()->setVisible(false);
}
