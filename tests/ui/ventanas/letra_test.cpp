// A desktop with a larger font: the windows make room for their texts instead of cutting them.
#include "ventanasprueba.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QTest>

namespace {
// The application's font 1.25 times larger for the life of the object.
class TLetraMayor {
public:
    TLetraMayor() : FAnterior(QApplication::font())
    {
        QFont mayor = FAnterior;
        mayor.setPointSizeF(FAnterior.pointSizeF() * 1.25);
        QApplication::setFont(mayor);
    }
    ~TLetraMayor() { QApplication::setFont(FAnterior); }

private:
    QFont FAnterior;
};

void Mostrar(QWidget& AVentana)
{
    AVentana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&AVentana));
    EXPECT_TRUE(EsperarOperaciones());
}
}  // namespace

using LetraMayor = ConTodasLasVentanas;

TEST_F(LetraMayor, LasOpcionesDeSincronizacionCabenConSuTexto)
{
    TLetraMayor letra;
    TfrmSincronizarOpciones ventana;
    Mostrar(ventana);
    const QSize minimo = ventana.minimumSizeHint();
    EXPECT_LE(minimo.width(), ventana.width());
    EXPECT_LE(minimo.height(), ventana.height());
    for (QCheckBox* casilla : ventana.findChildren<QCheckBox*>()) {
        SCOPED_TRACE(casilla->objectName().toStdString());
        EXPECT_LE(casilla->sizeHint().width(), casilla->width());
        EXPECT_LE(casilla->geometry().right(), ventana.rect().right());
    }
}

// Both grids show every column, and the card column a whole ten-digit card number.
TEST_F(LetraMayor, LasRejillasDeSincronizacionMuestranLaTarjetaEntera)
{
    TLetraMayor letra;
    TfrmEmpleadosSincronizar ventana;
    Mostrar(ventana);
    for (const char* nombre : {"stgRelojPersonal", "stgEmpleados"}) {
        SCOPED_TRACE(nombre);
        auto* rejilla = ventana.findChild<QTableView*>(QLatin1String(nombre));
        ASSERT_NE(rejilla, nullptr);
        EXPECT_LE(rejilla->horizontalHeader()->length(), rejilla->viewport()->width());
        const int margenes = 2 * (rejilla->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, rejilla) + 1);
        const int tarjeta = rejilla->fontMetrics().horizontalAdvance(QStringLiteral("0001000483")) + margenes;
        EXPECT_LE(tarjeta, rejilla->columnWidth(rejilla->model()->columnCount() - 1));
    }
}

// Every window at the size it opens with: each button and each one-line label as wide as
// its text.
TEST_F(LetraMayor, NingunaVentanaCortaSusTextos)
{
    TLetraMayor letra;
    for (const auto& [clase, crear] : Ventanas()) {
        SCOPED_TRACE(clase);
        const std::unique_ptr<QWidget> ventana = crear();
        Mostrar(*ventana);
        for (QAbstractButton* boton : ventana->findChildren<QAbstractButton*>()) {
            if (boton->isVisibleTo(ventana.get()) && !boton->text().isEmpty()) {
                EXPECT_LE(boton->sizeHint().width(), boton->width()) << boton->objectName().toStdString();
            }
        }
        for (QLabel* etiqueta : ventana->findChildren<QLabel*>()) {
            if (etiqueta->isVisibleTo(ventana.get()) && !etiqueta->wordWrap() && !etiqueta->text().isEmpty()) {
                EXPECT_LE(etiqueta->sizeHint().width(), etiqueta->width()) << etiqueta->objectName().toStdString();
            }
        }
        ventana->close();
    }
}
