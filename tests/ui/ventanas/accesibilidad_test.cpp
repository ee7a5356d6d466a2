// What a screen reader needs of every window: a label that names a control leads to it, and
// a button that shows no word has a name of its own.
#include "ventanasprueba.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>

namespace {
QString Visible(QString ATexto)
{
    return ATexto.remove(QLatin1Char('&')).trimmed();
}

// "...", "X" or nothing: a text no one can read out as what the button does.
bool SinPalabra(const QString& ATexto)
{
    return std::count_if(ATexto.begin(), ATexto.end(), [](QChar c) { return c.isLetter(); }) < 2;
}

// The parts Qt adds on its own (a grid's corner, a menu bar's overflow) carry no name of ours.
bool DeQt(const QObject& AControl)
{
    return AControl.objectName().isEmpty() || AControl.objectName().startsWith(QLatin1String("qt_"));
}
}  // namespace

class Accesibilidad : public ConTodasLasVentanas {
protected:
    // Runs AComprobar on every window, built and done with its start-up work.
    void EnCadaVentana(const std::function<void(QWidget&)>& AComprobar)
    {
        for (const auto& [clase, crear] : Ventanas()) {
            SCOPED_TRACE(clase);
            const std::unique_ptr<QWidget> ventana = crear();
            EXPECT_TRUE(EsperarOperaciones());
            AComprobar(*ventana);
        }
    }
};

TEST_F(Accesibilidad, EtiquetasConSuControlYBotonesSinTextoConNombre)
{
    EnCadaVentana([](QWidget& ventana) {
        for (QLabel* etiqueta : ventana.findChildren<QLabel*>()) {
            if (Visible(etiqueta->text()).endsWith(QLatin1Char(':'))) {
                EXPECT_NE(etiqueta->buddy(), nullptr) << etiqueta->objectName().toStdString();
            }
        }
        for (QAbstractButton* boton : ventana.findChildren<QAbstractButton*>()) {
            if (DeQt(*boton) || !SinPalabra(Visible(boton->text())))
                continue;
            SCOPED_TRACE(boton->objectName().toStdString());
            EXPECT_FALSE(boton->accessibleName().isEmpty());
            if (!boton->toolTip().isEmpty()) {
                EXPECT_EQ(boton->accessibleName(), boton->toolTip());
            }
        }
    });
}

// Whoever works without a mouse reaches every control of ours with Tab: none is left out of
// the keyboard's way.
TEST_F(Accesibilidad, CadaControlSeAlcanzaConElTeclado)
{
    EnCadaVentana([](QWidget& ventana) {
        for (QWidget* control : ventana.findChildren<QWidget*>()) {
            const bool deEntrada = qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control)
                                   || qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractItemView*>(control)
                                   || qobject_cast<QAbstractSpinBox*>(control);
            if (!deEntrada || DeQt(*control) || qobject_cast<QLineEdit*>(control->parentWidget()))
                continue;
            EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus) << control->objectName().toStdString();
        }
    });
}
