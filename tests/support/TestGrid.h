#pragma once

#include "app/MainWindow.h"
#include "editors/ProfileGrid.h"
#include "params/ProfileGridModel.h"
#include "params/ProfileGridProxy.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// The grid's value cell of the parameter with the given key, as the view shows it.
inline QModelIndex valueIndexOf(MainWindow &form, const QString &key)
{
    const ParameterTable &table = form.document().table();
    for (int i = 0; i < table.count(); ++i) {
        if (table.record(i).name() == key) {
            ProfileGrid *grid = form.profileGrid();
            return grid->proxy()->mapFromSource(
                    grid->gridModel()->indexOfRecord(i, ProfileGridModel::ValueColumn));
        }
    }
    return {};
}

// Enter on the key's row and a value typed over its own, not posted yet: the
// editor it is typed in, or none if Enter opened none.
inline QLineEdit *typeInPlace(MainWindow &form, const QString &key, const QString &text)
{
    ProfileGrid *grid = form.profileGrid();
    grid->setCurrentIndex(
            valueIndexOf(form, key).siblingAtColumn(ProfileGridModel::ParameterColumn));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (editor) {
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
    }
    return editor;
}
