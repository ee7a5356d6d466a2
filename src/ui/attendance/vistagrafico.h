#pragma once

// Where the work-time report draws a chart: Qt Charts' view, or, in a build without Qt
// Charts, a notice in its place, so that the window keeps its layout and its names.
#if QUIL_GRAFICOS
#include <QChartView>

using TVistaGrafico = QChartView;
#else
#include <QLabel>

class TVistaGrafico : public QLabel {
    Q_OBJECT

public:
    explicit TVistaGrafico(QWidget* AParent = nullptr)
        : QLabel(QStringLiteral("Esta versión del programa no incluye los gráficos."), AParent)
    {
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
    }
};
#endif
