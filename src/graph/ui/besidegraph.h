#pragma once
// The forms that stay open beside the graph window.
class GraphServices;
class QWidget;

// Shows form (raised) right of the graph rectangle, level with its top, on
// its first showing; later it comes back where the user left it.
void ShowBesideGraph(QWidget& form, GraphServices& g);
