/*
 * Holds one check box for the stored overwrite setting. Each show by the application loads it from
 * the configuration, "Aceptar" writes it back and closes, and "Cancelar" closes leaving the box as
 * the operator left it.
 */
#include "ui/personnel/frmsincronizaropciones.h"

#include "server/dmcliente.h"

#include "ui_frmsincronizaropciones.h"

#include <QShowEvent>

TfrmSincronizarOpciones::TfrmSincronizarOpciones(QWidget* AOwner)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmSincronizarOpciones>())
{
    ui->setupUi(this);
    connect(ui->btnAceptar, &QPushButton::clicked, this, &TfrmSincronizarOpciones::btnAceptarClick);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmSincronizarOpciones::~TfrmSincronizarOpciones() = default;

bool TfrmSincronizarOpciones::RelojWebSobrescribir() const
{
    return ui->chkRelojWebSobrescribir->isChecked();
}

void TfrmSincronizarOpciones::showEvent(QShowEvent* AEvento)
{
    QDialog::showEvent(AEvento);
    // Spontaneous shows, such as a restored window, do not reload the box.
    if (!AEvento->spontaneous())
        FormShow();
}

void TfrmSincronizarOpciones::FormShow()
{
    // Reloading on each show discards a change left unsaved by "Cancelar" the last time.
    ui->chkRelojWebSobrescribir->setChecked(dmCliente->config().RelojWebSobreEscribir());
}

void TfrmSincronizarOpciones::btnAceptarClick()
{
    // The value is stored before accept closes the dialog.
    dmCliente->config().SetRelojWebSobreEscribir(ui->chkRelojWebSobrescribir->isChecked());
    accept();
}
