/*
 * Holds the program's user guide as one raw string literal returned by HelpText. The guide opens
 * with an introduction, then has numbered parts on entering equations and the built-in functions,
 * the main-menu options, problem and data files, the phase-plane tools and the batch tool quelm.
 */
#include "output/helptext.h"

// The literal has static storage, so the pointer stays valid for the whole run and every call
// yields the same characters; callers must neither free it nor write through it.
const char* HelpText() {
  // The delimiter help lets the text contain the sequence of a closing parenthesis followed by a
  // quote, as in the quoted "SIN(p/6)" example, which would end a plain R"( literal. Being raw,
  // the text keeps its line breaks and indentation as written, the backslash after --field stays a
  // literal character instead of joining lines, and the string ends with the newline after its
  // last sentence.
  return R"help(INTRODUCTION:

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
second, and choose "Solve Two First Order D. E.'s" in the main
menu.

An equation of order three becomes three equations in the
same way (x1 = x, x2 = x', x3 = x''), and so on up to five.

The main menu offers:

    1  Solve One First Order D. E.
    2  Solve Two First Order D. E.'s
    3  Solve three to Five First Order D. E.'s
       (a small dialog then asks how many: 3, 4 or 5)
    4  Pursuit
    5  Quit

Each choice opens the graph window for that kind of problem
with its own defaults; the sections below describe them.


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
U(x)      unit step: 0 up to 0.01, then 1   U(t-2) steps at t = 2
FAC(x)    factorial, 0 <= x <= 200          FAC(5) = 120
Y(t)      your function Y(t), see Y(t)      X1' = Y(t) - x1
Z(t)      your periodic function Z(t)       X1' = Z(t) - x1

ROUND takes a half to the even neighbour: ROUND(2.5) = 2.
The step of U lies at a tenth of the t resolution, which is
0.1 until Change Axes sets it to a hundredth of the
horizontal range (at most 0.125).

More examples:

    x1*(2-x1)                 logistic growth
    a*x1 - b*x1*x2            prey of a predator-prey pair
    -c*x2 + d*x1*x2           predator of the pair
    -x1/SQRT(x1^2+x2^2)       a force toward the origin
    U(t-1) - U(t-3)           a pulse between t = 1 and t = 3
    EXP(-t)*COS(5*t)          a damped oscillation
    -SIN(x1) - a*x2           a damped pendulum (with X1' = x2)
    x2 + Z(t)                 a forced equation, Z(t) below

A formula that has no value at some point (a division by zero,
LN of a negative number) stops the run there and opens the
equations again so that you can correct them. A step that
changes a variable by 100 or more also ends the run.


2. OPTIONS FROM THE MAIN MENU

A. ONE EQUATION

The graph shows x1 against t. The defaults: the window runs
from -5 to 5 both ways, t from 0 to 5 with a step of 0.1.

Equations: type the right-hand side of X1'.

Initial Conds.: the value of x1 at the first t of the domain.

Edit > Domain: the interval of t on which the solution is
computed: its start and its end.

Draw: computes the solution and draws it segment by segment.
The speed bar under the Draw button sets how fast, from slow
on the left to no pause at all on the right.

Cancel Draw: shows while a drawing runs and stops it.

Samples: draws a family of solutions through points spread
over the window, computed with Euler's method.

Direction Field: draws a short arrow at every point of a grid
in the window, in the direction of the solutions there.

Axes > Change Axes: the ranges of the window.
Axes > Draw Axes: draws the zero axes and their ticks again.
Axes > Label Axes: a label under the graph and one beside it.

Edit > Parameters: the values of a, b, c, d, e and f. The
values you change are shown under the graph.

Edit > Stepsize: the step of the Runge-Kutta scheme. A smaller
step is more accurate and slower. A run keeps at most 10000
points.

Edit > Method: how a run integrates. Runge-Kutta 4 (fixed
step) is the classical scheme at the step set. Dormand-Prince
5(4) (adaptive) and BDF (stiff) choose their own steps under a
relative and an absolute tolerance (formulas, above 0) and give
the values at the same steps of t; BDF suits stiff equations
such as chemical kinetics. After their run the status bar shows
the solver's steps, rejected steps and evaluations. A pursuit
always uses Runge-Kutta 4.

Edit > Fit Parameters... (modes 1 - 3): fits parameters and
initial values to the measured data opened with File > Open
Data. Tick what to fit among a .. f and x1 .. xN, give each a
start value and, if you like, a lower and an upper bound (empty
for none; all are formulas). The fit minimises the sum of
squared differences between the solution (the method of Edit >
Method, at the data's t) and every data value. The status bar
shows its iterations and Cancel Draw stops it. The result lists
each estimate with its standard error, the residual RMS at the
estimates and at the start, the iterations and why they
stopped; Apply puts the estimates into the problem and draws
the fitted solution beside the data.

Edit > Backward: when checked, a run first goes backwards from
the start of the domain, then forwards from it.

Edit > Colors: the colours of the curve, the axes, the tick
marks, the numbers and the background (see COLOURS below).

Edit > Graph Title: a title above the graph, up to 50
characters.

Edit > Clear Screen: a blank graph with fresh axes. The
problem itself stays as it is.

Edit > Copy Graph: puts the graph on the clipboard, for a word
processor or a drawing program.

Edit > Paste Graph: stretches a picture from the clipboard
over the graph.

File > List Solution values: the computed values as a table
that can be printed and saved (see LISTINGS below).

The Y(t) menu: Edit types a function Y(t); Draw draws it;
List Function Values lists it; Previous Functions chooses one
of the functions typed before. Use Y(t) in the equations.

The Z(t) menu: Edit Z(t) types a periodic function Z(t);
Draw Z(t) draws it over whole periods.

Vert: type a value of the horizontal variable, and a vertical
line is drawn there from the bottom of the window to its top.

Calc: starts the desktop's calculator, the first of
gnome-calculator, kcalc, qalculate-gtk, qalculate-qt,
galculator, mate-calc and xcalc that is installed.

MathSite: opens a web page about differential equations in
your browser.

QuelmHelp: shows this text.

File > Exit: back to the main menu.

THE MOUSE

Moving the pointer over the graph shows its coordinates in
the status bar, as t= 1.25 , X1=-0.40.

Right mouse button: click anywhere in the graph to start a
solution at that point: it is drawn at once from that t, and
its x1 becomes the initial value.

THE FUNCTIONS Y(t) AND Z(t)

Y(t) is any formula in t, for example SIN(t)^2. Draw draws it
over the domain in the window, with gaps where it has no
value; List Function Values then shows its values. The last
five functions you drew are kept, each in its colour, and
Previous Functions brings one back.

Y(t) and Z(t) are drawn only with t across the graph.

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
stays 0 from 3 to 6, and repeats every 6. The periods start
at the start of the domain.

The editor of Z(t) shows two sample pictures of such
functions beside the fields.

COLOURS

Edit > Colors opens the Drawing Colors form beside the graph.
The Graph Color buttons choose the colour of the curves drawn
next; White (Erase) draws in the background colour, which
erases. Others chooses any colour.

Axes Color: the colour of the zero axes.
TickMarks: the colour of the tick marks.
FontColor: the colour of the numbers, names, title and labels.
BackGround: a new background colour; the graph is cleared and
shows the axes again when you close the form.
Data: the colour of the markers of measured data.

LISTINGS

The solution values window lists t and x1 (with more
equations x1 .. x5), one row per stored point, while the
solution is drawn. Its menu:

Print: prints the rows over as many pages as they need.
Edit > Cut and Edit > Copy: the selected rows to the clipboard.
SaveAs: saves the rows as a text file under a name you choose.
Save: saves them again under the name of the last SaveAs.
Exit: closes the window.

You may edit the rows before you print or save them.

The function values window lists t and Y(t) in the same way.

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
File > Printer Set Up chooses the printer and its settings
for the next Print Graph.

SCREENSHOTS

The Print Screen key, or your desktop's screenshot tool,
captures the whole screen; with Alt it takes only the active
window.

B. TWO EQUATIONS

Type X1' and X2' in terms of t, x1 and x2.

The graph shows x2 against x1 (the phase plane); the initial
conditions are x1 and x2 at the start of the domain.

Settings chooses the variables on the two axes: t, x1 or x2
across, x1 or x2 up.

The direction field is drawn when the equations do not
depend on t, with x1 across and x2 up.

A right click in the graph starts a solution at that (x1, x2).

The Phase Plane menu (see PHASE PLANE below) draws the
nullclines, finds the rest points and opens the parameter
sliders.

C. THREE TO FIVE EQUATIONS

Choose how many equations in the main menu and type each of
them.

Settings chooses the variables on the two axes: t or any of
x1 .. x5 across, any of x1 .. x5 up.

With three equations, View3D shows the solution as a curve in
x1, x2 and x3 that you can turn: hold the right mouse button
and move the pointer. Zoom makes it larger (positive values)
or smaller (negative values).

D. PURSUIT

A point moves in the plane, and a pursuer always heads
straight for it.

Equations: X1' and X2' are the velocity of the point that is
pursued; its position is (x1, x2).

Initial Conds.: x1 and x2 are where the pursued point starts,
x3 and x4 where the pursuer starts.

Speed Ratio: the pursuer's speed as a multiple of the speed
of the pursued (1 at first). When the pursuer catches the
point, the status bar tells at which t.

Blink > Blinkin On: when checked, both points blink as a
small o while they move.

The pursued path is drawn in fuchsia, the pursuer's in the
curve colour.


3. PROBLEM FILES

File > Save Problem... writes the whole problem into a text
file with the extension .wqp: the kind of problem, the
equations, parameters, initial values, domain, step, window
and axis variables, Backward and Blinkin On, Y(t) with its
previous functions, Z(t), the speed ratio, the colours, the
title, the labels, and the method with its tolerances.

File > Open Problem... reads such a file. The graph window
then shows the problem as it was saved: the equations, the
title, the labels, the parameters under the graph and the
background colour. Nothing is drawn until you press Draw.

A file that is not a problem file, or holds a value that is
out of its range, is refused as a whole: a message names the
line and the reason, and the problem you had stays.

File > Open Data... (modes 1 - 3) reads a table of measured
data: t first, then a column per variable (x1 .. x5 in order,
or as a header row such as t,x1,x3 names them), separated by
commas, semicolons, tabs or blanks; # starts a comment; an
empty cell or NA is missing. The values are drawn as small
markers, one shape per variable (x1 a square, x2 a diamond, x3
a triangle, x4 a plus, x5 a cross), in the data colour of
Edit > Colors, in whatever axes are chosen, and stay through
Clear Screen and every redraw. A table that cannot be read is
refused as a whole with its line and reason. The data is saved
in the problem file with the rest of the problem.

You can also open a problem when you start the program:

    wquelm pendulum.wqp

The file is plain text, one setting a line, for example

    wquelm-problem 1
    mode = 2
    eq1 = "x2"
    eq2 = "-SIN(x1)"
    init1 = 1

and you may write one by hand: a setting left out keeps its
default.


4. PHASE PLANE

The Phase Plane menu is there with one to five equations.
Nullclines, Equilibria and Parameter Sliders serve two
equations, with x1 across and x2 up; Limit Cycle serves two to
five, Bifurcation one to five.

Nullclines: draws the curves where X1' = 0 (orange) and where
X2' = 0 (teal), with their names in the status bar. Where they
cross lies a rest point.

Equilibria: marks the rest points in the window and lists
them in a small window with the eigenvalues of the linearised
system and their type:

    saddle            a cross
    stable node       a filled square
    stable focus      a filled square
    unstable node     an open square
    unstable focus    an open square
    centre            a diamond
    degenerate        a plus

A centre is a centre of the linearised system; the full system
may still spiral slowly in or out.

Parameter Sliders: one slider for each parameter a .. f, each
between a minimum and a maximum you can type (-1 and 1 at
first). Moving a slider, or typing a value, changes the
parameter and draws the graph again: the direction field, the
nullclines, the rest points and the solutions drawn since the
last Clear Screen (up to 50 of them). Y(t), Z(t), vertical
lines and pictures are not drawn again.

Limit Cycle: looks for a closed orbit. Right-click the graph
where the search starts (or press From Last Run to start from
the end of the last run). The solution is followed past its
transient to a return to the section through its point, and
the orbit is made exact by Newton's method. The orbit is drawn
thick, and a small window lists its period, its multipliers
(the eigenvalues of the monodromy matrix; one of them is 1) and
whether it attracts (every other multiplier inside the unit
circle), repels, or is of saddle type, with a point on it.
Without an orbit it says why: the start is a rest point, the
solution settles on one, does not come back, leaves the window,
or Newton's method does not converge.

Bifurcation: a window of its own. Choose a parameter a .. f,
its range and a variable. Rest Points follows the rest points
along the range: solid where stable, dashed where unstable,
with the special points marked and listed: F a fold (the
curve turns back), BP a branch point (curves cross), H a Hopf
point (closed orbits are born). Orbit Diagram plots the maxima
of the variable at parameter values across the range, after a
transient, from the initial values: one dot for a simple orbit,
two after a period doubling, a band where the motion is
chaotic. It runs on every core; Cancel Draw stops it. Save
Picture writes the picture as PNG, SVG or PDF.

Basins of Attraction: a solution from the middle of every small
square of the window (4 x 4 pixels), with the method, step and
domain you set, each square tinted pale by where its solution
ends: at a rest point (a colour for each), on a periodic orbit,
outside the window, or undecided when none of these shows by the
end of the domain. The picture fills in as the solutions come
in; Cancel Draw stops it. The tints lie under everything else
drawn, and the legend beside the status bar names each colour.
A parameter slider draws the basins again for the new value.


5. THE BATCH TOOL QUELM

quelm does from a command line or a script what the window
does, without a window:

    quelm eval        evaluates formulas and prints their values
    quelm solve       solves a problem and prints its rows
    quelm render      draws the graph into a PNG, SVG or PDF file
    quelm equilibria  lists the rest points of two equations
    quelm cycle       finds a closed orbit and its period
    quelm bifurcation lists or draws (--out FILE) the rest
                      points along a parameter

Each takes the problem as options (--mode, --eq1 .. --eq5,
--init, --domain, --step, --method, --params, ...) or from a
problem file with --problem FILE; quelm COMMAND --help lists
them.

Examples:

    quelm eval "SIN(p/6)"
    quelm solve --mode 1 --eq1 "x1" --init 1 --domain 0,1
    quelm solve --problem pendulum.wqp
    quelm render --mode 1 --eq1 "x1*(1-x1)" --field \
          --samples --out logistic.png
    quelm render --problem pendulum.wqp --draw --out p.svg
    quelm equilibria --mode 2 --eq1 x2 --eq2 "-SIN(x1)"

A PNG that quelm render writes is the picture Save Full Graph
would save after the same commands.

quelm ends with status 0 when it did everything, 1 when a run
stopped early or a file could not be written, and 2 for a
wrong option.
)help";
}
