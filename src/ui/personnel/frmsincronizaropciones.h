#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmSincronizarOpciones;
}

// Whether the clock-to-server pass overwrites employees the server already has. The check
// box, not config.ini, is what the pass reads: "Cancelar" keeps what the operator left in it
// for the passes of this synchronisation window, without storing it.
class TfrmSincronizarOpciones : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSincronizarOpciones(QWidget* AOwner = nullptr);
    ~TfrmSincronizarOpciones() override;

    // What the box says now, stored or not.
    bool RelojWebSobrescribir() const;

public Q_SLOTS:
    void FormShow();
    void btnAceptarClick();

protected:
    void showEvent(QShowEvent* AEvento) override;

private:
    std::unique_ptr<Ui::TfrmSincronizarOpciones> ui;
};
