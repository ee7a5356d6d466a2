#include "ui/shared/fradatosreloj.h"

#include "clock/reloj.h"
#include "common/formato.h"
#include "ui/shared/medidasletra.h"

#include "ui_fradatosreloj.h"

TfraDatosReloj::TfraDatosReloj(QWidget* AOwner) : QWidget(AOwner), ui(std::make_unique<Ui::TfraDatosReloj>())
{
    ui->setupUi(this);
    // The clock's name is drawn at 15 pixels beside the window's 12.
    AgrandarLetra(*ui->lblReloj, 15.0 / 12.0);
}

TfraDatosReloj::~TfraDatosReloj() = default;

void TfraDatosReloj::SetNombre(const QString& AValor)
{
    FNombre = AValor;
    ui->lblReloj->setText(AValor);
}

void TfraDatosReloj::SetIP(const QString& AValor)
{
    FIP = AValor;
    MostrarDireccion();
}

void TfraDatosReloj::SetPuerto(int AValor)
{
    FPuerto = AValor;
    MostrarDireccion();
}

void TfraDatosReloj::SetDevID(int AValor)
{
    FDevID = AValor;
    ui->lblDevID->setText(Formatear(QStringLiteral("Dev ID: %d"), {AValor}));
    // The number is asked of the clock right before blocking work starts; paint it now so
    // the operator sees which device is being worked on.
    ui->lblDevID->repaint();
}

void TfraDatosReloj::MostrarReloj(const QString& ANombre, TReloj& AReloj)
{
    MostrarUbicacion(ANombre, AReloj);
    SetDevID(AReloj.GetDevID());
}

void TfraDatosReloj::MostrarUbicacion(const QString& ANombre, const TReloj& AReloj)
{
    SetNombre(ANombre);
    SetIP(AReloj.IP());
    SetPuerto(AReloj.Puerto());
}

void TfraDatosReloj::MostrarDireccion()
{
    ui->lblIP->setText(Formatear(QStringLiteral("%s:%d"), {FIP, FPuerto}));
}
