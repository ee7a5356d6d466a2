/*
 * Shows the server's partial employee list and reloads it on "Actualizar" by closing it and
 * opening it again through AbrirListaServidor. Two column headers are renamed each time the list
 * opens.
 */
#include "ui/personnel/frmpersonalistaweb.h"

#include "data/modelotabla.h"
#include "data/tablamemoria.h"
#include "server/dmcliente.h"
#include "ui/shared/rejillatabla.h"
#include "ui/shared/listaservidor.h"

#include "ui_frmpersonalistaweb.h"

#include <QShowEvent>

TfrmPersonaListaWeb::TfrmPersonaListaWeb(QWidget* AOwner)
    : TVentanaReloj(AOwner), ui(std::make_unique<Ui::TfrmPersonaListaWeb>())
{
    ui->setupUi(this);
    // FModelo is kept so the headers can be set after each reload.
    FModelo = EnlazarRejilla(*ui->stgEmpleados, dmCliente->memEmpleadosParcial(),
                             {{QStringLiteral("CodigoCompleto"), 96},
                              {QStringLiteral("Tarjeta_Acceso"), 124},
                              {QStringLiteral("NombreCompleto"), 154},
                              {QStringLiteral("Empresa"), 184}});
    connect(ui->btnActualizar, &QPushButton::clicked, this, &TfrmPersonaListaWeb::btnActualizarClick);
}

TfrmPersonaListaWeb::~TfrmPersonaListaWeb() = default;

void TfrmPersonaListaWeb::SetNombre(const QString& AValor)
{
    EnlazarReloj(AValor, *ui->fraDatosReloj);
}

void TfrmPersonaListaWeb::showEvent(QShowEvent* AEvento)
{
    TVentanaReloj::showEvent(AEvento);
    if (!AEvento->spontaneous())
        FormShow();
}

void TfrmPersonaListaWeb::FormShow()
{
    // Each showing starts with an empty grid until "Actualizar".
    dmCliente->memEmpleadosParcial().Close();
}

void TfrmPersonaListaWeb::btnActualizarClick()
{
    // The list is closed first, so the grid stays empty until the new list opens.
    dmCliente->memEmpleadosParcial().Close();
    AbrirListaServidor(this, TListaServidor::PersonalParcial, true, [this] {
        // The headers are set in the completion, once the list is open; they are not set if the
        // read fails.
        FModelo->SetEncabezado(QStringLiteral("CodigoCompleto"), QStringLiteral("Codigo"));
        FModelo->SetEncabezado(QStringLiteral("Tarjeta_Acceso"), QStringLiteral("Tarjeta de acceso"));
    });
}
