#pragma once

#include "ui/shared/relojventana.h"

#include <functional>
#include <memory>

class TModeloTabla;

namespace Ui {
class TfrmPersonaListaReloj;
}

// The users stored on one clock, in the clock user list: reloaded on "Actualizar", all
// deleted on "Eliminar todos los empleados", and opened one by one in the employee editor
// with a double click.
class TfrmPersonaListaReloj : public TVentanaReloj {
    Q_OBJECT
public:
    explicit TfrmPersonaListaReloj(QWidget* AOwner = nullptr);
    ~TfrmPersonaListaReloj() override;

    void SetNombre(const QString& AValor);
    // "Actualizar", then ADespues once the list holds the clock's users.
    void Actualizar(std::function<void()> ADespues);

public Q_SLOTS:
    void FormShow();
    void btnActualizarClick();
    void btnEliminarTodosClick();
    void stgListaDblClick();

protected:
    void showEvent(QShowEvent* AEvento) override;
    bool eventFilter(QObject* AObjeto, QEvent* AEvento) override;

private:
    std::unique_ptr<Ui::TfrmPersonaListaReloj> ui;
    TModeloTabla* FModelo = nullptr;
};
