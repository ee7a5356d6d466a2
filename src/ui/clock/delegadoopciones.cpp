/*
 * Supplies the editors for the value column of the device-parameter table. A parameter with a list
 * of names gets an editable combo box that keeps typed text and commits as soon as a name is
 * picked. Every other parameter gets the base delegate's text editor, so each override passes
 * through to the base class when the editor is no combo box.
 */
#include "ui/clock/delegadoopciones.h"

#include "ui/clock/modelodevinfo.h"

#include <QComboBox>

QWidget* TDelegadoOpciones::createEditor(QWidget* AParent, const QStyleOptionViewItem& AOpcion,
                                         const QModelIndex& AIndice) const
{
    // Row n - 1 holds parameter n, so the row is shifted by one before the lists are looked up.
    const QStringList opciones = TModeloDevInfo::ListaOpciones(AIndice.row() + 1);
    if (opciones.isEmpty())
        return QStyledItemDelegate::createEditor(AParent, AOpcion, AIndice);
    auto* lista = new QComboBox(AParent);
    lista->setObjectName(QStringLiteral("cmbOpciones"));
    lista->setEditable(true);
    // What the operator types is the value, not a new name of the list.
    lista->setInsertPolicy(QComboBox::NoInsert);
    lista->addItems(opciones);
    // A name picked from the list is the operator's answer: confirm it at once.
    connect(lista, &QComboBox::activated, this, [this, lista] {
        // The override is const, but emitting the delegate's signals needs a non-const object.
        auto* delegado = const_cast<TDelegadoOpciones*>(this);
        Q_EMIT delegado->commitData(lista);
        Q_EMIT delegado->closeEditor(lista);
    });
    return lista;
}

void TDelegadoOpciones::setEditorData(QWidget* AEditor, const QModelIndex& AIndice) const
{
    auto* lista = qobject_cast<QComboBox*>(AEditor);
    if (!lista) {
        QStyledItemDelegate::setEditorData(AEditor, AIndice);
        return;
    }
    const QString valor = AIndice.data(Qt::EditRole).toString();
    // The list is searched case-sensitively for the exact text, so only a value that is spelled
    // the same selects its entry.
    const int posicion = lista->findText(valor, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (posicion >= 0)
        lista->setCurrentIndex(posicion);
    // Runs even when nothing matched, so a number the list does not know still appears in the box
    // as it came.
    lista->setEditText(valor);
}

void TDelegadoOpciones::setModelData(QWidget* AEditor, QAbstractItemModel* AModelo, const QModelIndex& AIndice) const
{
    auto* lista = qobject_cast<QComboBox*>(AEditor);
    if (!lista) {
        QStyledItemDelegate::setModelData(AEditor, AModelo, AIndice);
        return;
    }
    // currentText is whatever the box shows, a picked name or typed text, and it goes to the model
    // unconverted.
    AModelo->setData(AIndice, lista->currentText(), Qt::EditRole);
}
