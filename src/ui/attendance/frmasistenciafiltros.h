#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

class QLabel;
class QToolButton;

namespace Ui {
class TfrmAsistenciaFiltros;
}

// "Filtrar y ordenar": a tool window beside the attendance grid that filters memAsistencia by
// code, month and day, orders it by one column and writes what is in force, with the number
// of visible records, into the view's bottom line. Created once by the view with the main
// window as owner; closing only hides it and raises the view's filter button.
class TfrmAsistenciaFiltros : public QDialog {
    Q_OBJECT
public:
    // ALinea: the view's lblFiltroOrden; ABoton: the view's sbtFiltro.
    TfrmAsistenciaFiltros(QWidget* AOwner, QLabel* ALinea, QToolButton* ABoton);
    ~TfrmAsistenciaFiltros() override;

public Q_SLOTS:
    void btnAplicarClick();
    void sbtQuitarFiltrosClick();
    void sbtQuitarOrdenClick();

protected:
    void hideEvent(QHideEvent* AEvento) override;

private:
    // The filter expression and its description; false (and an error box) when the code box
    // holds no whole number.
    bool ConstruirFiltro(QString& AExpresion, QString& ADescripcion);

    std::unique_ptr<Ui::TfrmAsistenciaFiltros> ui;
    QPointer<QLabel> FLinea;
    QPointer<QToolButton> FBoton;
};
