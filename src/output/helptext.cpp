#include "output/helptext.h"

const char* HelpText() {
  return R"(INTRODUCTION:

WQuelm solves systems of up to five first-order differential
equations and draws their solutions.

It uses the classical fourth-order Runge-Kutta scheme with the
step size you choose.

The independent variable is always t.
The dependent variables are x1, x2, x3, x4 and x5.

An equation of higher order is first rewritten as a system of
first-order equations. For example, the second-order equation

    x'' + 2*t*x' - 5*x = sin(t)

becomes, with x1 = x and x2 = x',

    X1' = X2
    X2' = -2*t*X2 + 5*X1 + sin(t)

Type X2 as the first equation and -2*t*x2+5*x1+sin(t) as the
second, and choose "Two Equations" in the main menu.


1. ENTERING YOUR DIFFERENTIAL EQUATIONS

Type only the right-hand side of each equation: for
X1' = x1*(1-x1) type  x1*(1-x1)

t is the independent variable.
x1, x2, ... x5 are the dependent variables.
a, b, c, d, e and f are parameters: set their values with
Edit > Parameters and change them without retyping the equations.
p stands for pi (3.14159...), and EXP(1) for e (2.71828...).

Upper and lower case are the same: SIN(T) is sin(t).

The operators are
    +   addition
    -   subtraction and negation
    *   multiplication
    /   division
    ^   power, as in t^2 or x1^(1/3)

Multiplication must be written: 2*t, not 2t.
Numbers may be written as 0.5, .5 or 5E-1.

BUILT-IN FUNCTIONS:
ABS(x)    absolute value                    ABS(-3) = 3
SIN(x)    sine, x in radians                SIN(p/2) = 1
ASIN(x)   inverse sine, -1 <= x <= 1        ASIN(1) = p/2
COS(x)    cosine, x in radians              COS(0) = 1
ACOS(x)   inverse cosine, -1 <= x <= 1      ACOS(1) = 0
TAN(x)    tangent, x in radians             TAN(p/4) = 1
ATAN(x)   inverse tangent                   ATAN(1) = p/4
EXP(x)    e to the power x                  EXP(0) = 1
LN(x)     natural logarithm, x > 0          LN(EXP(2)) = 2
LOG(x)    logarithm to base 10, x > 0       LOG(100) = 2
SQR(x)    square                            SQR(3) = 9
SQRT(x)   square root, x >= 0               SQRT(9) = 3
ROUND(x)  nearest whole number              ROUND(2.7) = 3
TRUNC(x)  whole part, toward zero           TRUNC(-2.7) = -2
INT(x)    whole part, toward zero           INT(2.7) = 2
U(x)      unit step: 0 for x <= 0, 1 after  U(t-2) switches on at t = 2
FAC(x)    factorial, 0 <= x <= 200          FAC(5) = 120
Y(t)      your function Y(t), see Y(t)      X1' = Y(t) - x1
Z(t)      your periodic function Z(t)       X1' = Z(t) - x1

More examples:

    x1*(2-x1)                 logistic growth
    a*x1 - b*x1*x2            prey of a predator-prey pair
    -c*x2 + d*x1*x2           predator of the pair
    -x1/SQRT(x1^2+x2^2)       a force toward the origin
    U(t-1) - U(t-3)           a pulse between t = 1 and t = 3
    EXP(-t)*COS(5*t)          a damped oscillation

A formula that has no value at some point (a division by zero,
LN of a negative number) stops the run there and opens the
equations again so that you can correct them.


2. OPTIONS FROM THE MAIN MENU

A. ONE EQUATION

Equations: type the right-hand side of X1'.

Edit > Domain: the interval of t on which the solution is
computed.

Initial Conds.: the value of x1 at the first t of the domain.

Draw: computes the solution and draws it segment by segment.
The Draw Speed bar sets how fast.

Cancel Draw: stops a drawing that is still running.

Samples: draws a family of solutions through points spread
over the window, computed with Euler's method.

Direction Field: draws a short slope mark at every point of
a grid in the window.

Axes > Change Axes: the ranges of the window.
Axes > Draw Axes: draws the axes and their ticks.
Axes > Label Axes: the names written on the axes.

Edit > Parameters: the values of a, b, c, d, e and f.

Edit > Stepsize: the step of the Runge-Kutta scheme. A smaller
step is more accurate and slower.

File > List Solution values: the computed values as a table
that can be printed and saved.

Edit > Copy Graph: puts the graph on the clipboard, for a word
processor or a drawing program.

The Y(t) menu: Edit types a function Y(t); Draw draws it;
List Function Values lists it; Previous Functions chooses one
of the functions typed before. Use Y(t) in the equations.

Right mouse button: click anywhere in the graph to start a
solution at that point. Its t and x1 become the initial values
and the solution is drawn at once.

THE FUNCTIONS Y(t) AND Z(t)

Y(t) is any formula in t, for example SIN(t)^2.

Z(t) is a periodic function made of two pieces.
Z1 holds from the start of each period to the cut;
Z2 holds from the cut to the end of the period.
Z2 is written in (t - cut): its t starts again at 0
at the cut.
The cut may not be greater than the period.

Example, a half sine that rests for half of each period:

    Z1 = SIN(p*t/3)
    Z2 = 0
    cut = 3
    period = 6

Z(t) then follows a half wave of the sine from t = 0 to 3,
stays 0 from 3 to 6, and repeats every 6.

OPENING GRAPHS:

File > Open Graph reads a bitmap (.bmp), JPEG (.jpg, .jpeg)
or PNG (.png) picture and stretches it over the whole graph.
A solution drawn afterwards is drawn over the picture.

Edit > Paste Graph does the same with a picture on the
clipboard.

SAVING GRAPHS

File > Save Graph > Save Full Graph saves the graph with its
numbers, title and labels.

File > Save Graph > Save Only Inside Rectangle saves only the
inside of the graph's rectangle.

The type of the file follows its extension: .bmp or .BMP for a
bitmap, .jpg, .JPG, .jpeg or .JPEG for a JPEG, .png or .PNG
for a PNG. A full graph saved without an extension becomes a
bitmap with .bmp added.

File > Print Graph prints the full graph on one page.

SCREENSHOTS

The Print Screen key, or your desktop's screenshot tool,
captures the whole screen; with Alt it takes only the active
window.

B. TWO EQUATIONS

Type X1' and X2' in terms of t, x1 and x2.

The graph shows x2 against x1 (the phase plane); the initial
conditions are t, x1 and x2 at the start.

The direction field is drawn when the equations do not
depend on t.

A right click in the graph starts a solution at that (x1, x2).

C. THREE TO FIVE EQUATIONS

Choose how many equations in the main menu and type each of
them.

Settings chooses the variables on the two axes: t or any of
x1 .. x5.

With three equations, View3D shows the solution as a curve in
x1, x2 and x3 that you can turn.
)";
}
