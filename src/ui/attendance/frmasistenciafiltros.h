#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

class TFiltroAsistencia;
struct TCriteriosAsistencia;

namespace Ui {
class TfrmAsistenciaFiltros;
}

// "Filtrar y ordenar": a tool window beside the attendance grid where the operator chooses a
// code, a month and a day to filter by and a column to order by, and applies them to the
// filter in force. Its fields follow that filter when something else changes it. Created once
// by the view with the main window as owner; closing only hides it.
class TfrmAsistenciaFiltros : public QDialog {
    Q_OBJECT
public:
    TfrmAsistenciaFiltros(QWidget* AOwner, TFiltroAsistencia& AFiltro);
    ~TfrmAsistenciaFiltros() override;

Q_SIGNALS:
    // The window went out of sight: the view raises its filter button.
    void Ocultada();

public Q_SLOTS:
    void btnAplicarClick();
    void sbtQuitarFiltrosClick();
    void sbtQuitarOrdenClick();

protected:
    void hideEvent(QHideEvent* AEvento) override;

private:
    // The criteria in the fields; false (and an error box) when the code box holds no whole
    // number.
    bool LeerCriterios(TCriteriosAsistencia& ACriterios);
    void MostrarCriterios();

    std::unique_ptr<Ui::TfrmAsistenciaFiltros> ui;
    QPointer<TFiltroAsistencia> FFiltro;
};
