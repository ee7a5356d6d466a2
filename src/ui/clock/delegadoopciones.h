#pragma once

#include <QStyledItemDelegate>

// Edits the values of the device-parameter editor: a drop-down of the row's names for the
// parameters picked from a list, a plain text box for the others. The drop-down also takes
// typed text, so a number the list does not know (a clock of another firmware) is shown and
// confirmed as it is.
class TDelegadoOpciones : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* AParent, const QStyleOptionViewItem& AOpcion,
                          const QModelIndex& AIndice) const override;
    void setEditorData(QWidget* AEditor, const QModelIndex& AIndice) const override;
    void setModelData(QWidget* AEditor, QAbstractItemModel* AModelo, const QModelIndex& AIndice) const override;
};
