#pragma once

#include "cli/argumentoscli.h"

#include <QList>
#include <QString>

// The texts of --help: the general one lists the commands, a command's own one shows its
// synopsis, description and options, a group's one its subcommands.
QString AyudaGeneral(const QList<TOrdenCli>& AOrdenes);
QString AyudaOrden(const TOrdenCli& AOrden);
QString AyudaGrupo(const QString& AGrupo, const QList<TOrdenCli>& AOrdenes);
// The one-line synopsis of a command: "quil-cli descargar RELOJ [--descripcion TEXTO] ...".
QString SinopsisOrden(const TOrdenCli& AOrden);
