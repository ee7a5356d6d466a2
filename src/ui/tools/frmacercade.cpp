#include "ui/tools/frmacercade.h"

#include "common/errores.h"
#include "ui/shared/medidasletra.h"

#include "ui_frmacercade.h"

namespace {
struct TTextosVersion {
    QString Producto;
    QString Descripcion;
    QString Empresa;
    QString Version;
};

// A value the file does not carry reads as empty; a file without version information at all
// reads "Value Not Available" everywhere.
TTextosVersion LeerTextosVersion(const QString& archivo)
{
    try {
        const TQuilFileVersion version(archivo);
        const QMap<QString, QString>& cadenas = version.Cadenas();
        return {cadenas.value(QStringLiteral("ProductName")), cadenas.value(QStringLiteral("FileDescription")),
                cadenas.value(QStringLiteral("CompanyName")), cadenas.value(QStringLiteral("FileVersion"))};
    } catch (const EError&) {
        const QString noDisponible = QStringLiteral("Value Not Available");
        return {noDisponible, noDisponible, noDisponible, noDisponible};
    }
}
}  // namespace

// The logo lives in a resource of the static UI library; nothing else refers to it, so the
// linker would leave it out unless it is registered by name.
static void RegistrarRecursos()
{
    Q_INIT_RESOURCE(herramientas);
}

TfrmAcercaDe::TfrmAcercaDe(QWidget* AOwner, const QString& archivo)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmAcercaDe>())
{
    RegistrarRecursos();
    ui->setupUi(this);
    AplicarFuentes();
    MostrarVersion(archivo);
}

TfrmAcercaDe::~TfrmAcercaDe() = default;

void TfrmAcercaDe::AplicarFuentes()
{
    // The description and the product's name are drawn at 15 and 19 pixels beside the
    // window's 12.
    AgrandarLetra(*ui->lblDescription, 15.0 / 12.0);
    AgrandarLetra(*ui->lblProducto, 19.0 / 12.0);
}

void TfrmAcercaDe::MostrarVersion(const QString& archivo)
{
    const TTextosVersion textos = LeerTextosVersion(archivo);
    ui->lblProducto->setText(textos.Producto);
    ui->lblDescription->setText(textos.Descripcion);
    ui->lblEmpresa->setText(textos.Empresa);
    ui->lblVersion->setText(QStringLiteral("v") + textos.Version);
}
