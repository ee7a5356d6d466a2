/*
 * The find dialog passes its text up on each press of its button and leaves the searching to
 * whoever listens.
 */
#include "ui/attendance/fndbuscar.h"

#include "ui_fndbuscar.h"

TfndBuscar::TfndBuscar(QWidget* AOwner) : QDialog(AOwner), ui(std::make_unique<Ui::TfndBuscar>())
{
    ui->setupUi(this);
    setModal(false);
    // The dialog stays open after each search.
    connect(ui->btnBuscarSiguiente, &QPushButton::clicked, this, [this] { Q_EMIT BuscarSiguiente(FindText()); });
}

TfndBuscar::~TfndBuscar() = default;

QString TfndBuscar::FindText() const
{
    return ui->edTexto->text();
}

void TfndBuscar::SetFindText(const QString& ATexto)
{
    ui->edTexto->setText(ATexto);
}
