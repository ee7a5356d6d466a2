#pragma once

#include "ui/shared/relojventana.h"

#include <memory>

class TModeloTabla;

namespace Ui {
class TfrmPersonaListaWeb;
}

// The employees the server knows, in the partial employee list, downloaded afresh on
// "Actualizar". The clock is only shown in the header.
class TfrmPersonaListaWeb : public TVentanaReloj {
    Q_OBJECT
public:
    explicit TfrmPersonaListaWeb(QWidget* AOwner = nullptr);
    ~TfrmPersonaListaWeb() override;

    // Binds the header to the clock; the caption stays as it is.
    void SetNombre(const QString& AValor);

public Q_SLOTS:
    void FormShow();
    void btnActualizarClick();

protected:
    void showEvent(QShowEvent* AEvento) override;

private:
    std::unique_ptr<Ui::TfrmPersonaListaWeb> ui;
    TModeloTabla* FModelo = nullptr;
};
