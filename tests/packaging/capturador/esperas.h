#pragma once

// Waiting as an operator would: the event loop runs meanwhile, so windows paint, work ends
// and its answers arrive.

void Esperar(int AMilisegundos);

// True while no window runs an operation and no network wait is open.
bool Quieto();

// Waits until the program has been quiet for AQuietoMs in a row; false when that did not
// happen within AMaximoMs. A window that starts its work a moment after it is shown is
// still seen at work, since a short lull does not count.
bool EsperarQuietud(int AQuietoMs = 600, int AMaximoMs = 90000);
