#pragma once

class TfrmMain;
class TFotografo;

// The scenes of the user guide: each opens windows the way an operator does (menu items,
// buttons found by their object names), waits until they show their data and photographs
// them. Together they photograph every window of the client.
void EscenasAsistencia(TfrmMain& APrincipal, TFotografo& AFotografo);
void EscenasJornadas(TfrmMain& APrincipal, TFotografo& AFotografo);
void EscenasPersonal(TfrmMain& APrincipal, TFotografo& AFotografo);
void EscenasRelojYHerramientas(TfrmMain& APrincipal, TFotografo& AFotografo);
