#pragma once

#include <QDialog>
#include <memory>

struct TAvanceOperacion;

namespace Ui {
class TfrmProgreso;
}

// The progress of long work, shown modally over the window that started it: the phase, a bar
// (moving when the total is not known) and "Cancelar", enabled while stopping is safe.
// Closing the box (Esc, the title bar) asks to cancel too; the box goes only when the work
// has ended.
class TfrmProgreso : public QDialog {
    Q_OBJECT
public:
    explicit TfrmProgreso(QWidget* AOwner);
    ~TfrmProgreso() override;

    void Mostrar(const TAvanceOperacion& AAvance);
    // The work asked to stop: the button stays off and the text says so until the end.
    void Cancelando();

Q_SIGNALS:
    void CancelarPedido();

public Q_SLOTS:
    void reject() override;

private:
    std::unique_ptr<Ui::TfrmProgreso> ui;
    bool FCancelando = false;
};
