/*
 * Keeps a combo box and one field of a TTablaMemoria in step both ways. Table resets, inserts and
 * updates rebuild the whole list, a current-record change moves the selection, and a user's choice
 * moves the table's record. FActualizando marks changes made by this class so that the opposite
 * handler ignores them, which stops the two directions from feeding each other.
 */
#include "app/enlacelistacampo.h"

#include "data/tablamemoria.h"

#include <QComboBox>
#include <QSignalBlocker>

TEnlaceListaCampo::TEnlaceListaCampo(QComboBox* ALista, TTablaMemoria* ATabla, const QString& ACampo,
                                     QObject* AOwner)
    : QObject(AOwner), FLista(ALista), FTabla(ATabla), FCampo(ACampo)
{
    connect(FTabla, &TTablaMemoria::Reiniciado, this, &TEnlaceListaCampo::Reconstruir);
    connect(FTabla, &TTablaMemoria::RegistroInsertado, this, &TEnlaceListaCampo::Reconstruir);
    connect(FTabla, &TTablaMemoria::RegistroActualizado, this, &TEnlaceListaCampo::Reconstruir);
    connect(FTabla, &TTablaMemoria::RegistroActualCambiado, this, &TEnlaceListaCampo::SeleccionarRegistro);
    connect(FLista, &QComboBox::currentIndexChanged, this, &TEnlaceListaCampo::ListaCambiada);
    Reconstruir();
}

void TEnlaceListaCampo::Reconstruir()
{
    FActualizando = true;
    {
        // The blocker keeps clear and addItems from emitting currentIndexChanged, which would move
        // the table's record.
        const QSignalBlocker bloqueo(FLista);
        FLista->clear();
        const int campo = FTabla->Active() ? FTabla->FieldIndex(FCampo) : -1;
        if (campo >= 0) {
            QStringList textos;
            const int total = FTabla->RecordCount();
            textos.reserve(total);
            for (int r = 0; r < total; ++r)
                textos << FTabla->Texto(r, campo);
            FLista->addItems(textos);
            // Records are numbered from 1 and items from 0: record 3 selects item 2, and RecNo 0
            // gives -1, no selection.
            FLista->setCurrentIndex(FTabla->RecNo() - 1);
        }
    }
    FActualizando = false;
}

void TEnlaceListaCampo::SeleccionarRegistro(int ARegistro)
{
    if (FActualizando || FLista->currentIndex() == ARegistro)
        return;
    FActualizando = true;
    FLista->setCurrentIndex(ARegistro);
    FActualizando = false;
}

void TEnlaceListaCampo::ListaCambiada(int AIndice)
{
    // An index of -1 means no item is selected, so there is no record to move to.
    if (FActualizando || AIndice < 0 || !FTabla->Active())
        return;
    FActualizando = true;
    FTabla->SetRecNo(AIndice + 1);
    FActualizando = false;
}
