#include "ui/tools/frmlog.h"

#include "common/archivotexto.h"
#include "common/errores.h"
#include "common/mensajes.h"

#include "ui_frmlog.h"

namespace {
const QChar finLinea = QLatin1Char('\n');

TDialogoArchivo DialogoBitacora()
{
    return DialogoArchivo(QStringLiteral("Guardar bitacora"),
                          QStringLiteral("Archivos de bitacora o Log (*.log)"),
                          QStringLiteral("log"),
                          false);
}
}  // namespace

TfrmLog::TfrmLog(QWidget* AOwner)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmLog>()), FfsvLog(DialogoBitacora())
{
    ui->setupUi(this);
    connect(ui->btnGuardar, &QPushButton::clicked, this, &TfrmLog::btnGuardarClick);
}

TfrmLog::~TfrmLog() = default;

// The text box holds the lines joined by line ends. A list whose last line is empty gets one
// more line end, and reading drops an empty last line, so that every list, an empty one and
// one holding a single empty line included, reads back as it was written.
void TfrmLog::SetLog(const QStringList& ALog)
{
    QString texto = ALog.join(finLinea);
    if (!ALog.isEmpty() && ALog.constLast().isEmpty())
        texto += finLinea;
    ui->memLog->setPlainText(texto);
}

QStringList TfrmLog::Log() const
{
    QStringList lineas = ui->memLog->toPlainText().split(finLinea);
    if (lineas.constLast().isEmpty())
        lineas.removeLast();
    return lineas;
}

void TfrmLog::btnGuardarClick()
{
    const QString ruta = Seam().ArchivoGuardar(FfsvLog);
    if (ruta.isEmpty())
        return;
    try {
        GuardarLineas(ruta, Log());
    } catch (const EError& e) {
        MensajeError(e.Message());
    }
}
