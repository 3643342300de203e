/*
 * Keeps the legend rows of the shown graphs in step with a map sorted by channel id. Adding a
 * graph enters it in the map first and derives its rows in both legends from its place there;
 * removing it takes its texts out and closes the gap. The texts belong to the graph's side and are
 * only lent to the legends, so a channel can be hidden and shown again.
 */
#include "WaveAxisRect.h"

#include "WaveGraph.h"

namespace {

// Negative spacing pulls neighbouring rows 8 px into each other.
constexpr int LegendRowSpacing = -8;
constexpr int LegendColumnSpacing = 10;

// The legend joins the axis rect when it is added to its inset layout.
QCPLegend *makeLegend()
{
    auto *legend = new QCPLegend;
    legend->setBorderPen(Qt::NoPen);
    legend->setBrush(QBrush(Qt::transparent, Qt::SolidPattern));
    legend->setIconSize(0, 0);
    legend->setRowSpacing(LegendRowSpacing);
    legend->setColumnSpacing(LegendColumnSpacing);
    legend->setMargins(QMargins());
    return legend;
}

} // namespace

WaveAxisRect::WaveAxisRect(QCustomPlot *parentPlot, bool setupDefaultAxes)
    : QCPAxisRect(parentPlot, setupDefaultAxes)
{
    topLegend = makeLegend();
    bottomLegend = makeLegend();
    insetLayout()->setMargins(QMargins());
    insetLayout()->addElement(topLegend, Qt::AlignLeft | Qt::AlignTop);
    insetLayout()->addElement(bottomLegend, Qt::AlignLeft | Qt::AlignBottom);
    setAutoMargins(QCP::msNone);
    setMinimumMargins(QMargins());
    // A layer is looked up by name in the parent plot, which the legends have only after joining
    // the inset layout.
    topLegend->setLayer(QStringLiteral("legend"));
    bottomLegend->setLayer(QStringLiteral("legend"));
    setLayer(QStringLiteral("background"));
}

void WaveAxisRect::addGraph(ushort id, WaveGraph *graph)
{
    // A hidden graph is refused, so the caller must make it visible first.
    if (!graph || !graph->visible() || graphs.contains(id))
        return;
    graphs.insert(id, graph);
    if (topLegend->elements(false).contains(graph->upperText.data()))
        return;
    const int position = int(std::distance(graphs.begin(), graphs.find(id)));
    topLegend->insertRow(position);
    topLegend->addElement(position, 0, graph->upperText);
    topLegend->addElement(position, 1, graph->nameText);
    topLegend->addElement(position, 2, graph->scaleText);
    topLegend->addElement(position, 3, graph->extraText);
    // The bottom legend runs in reverse, with the lowest id nearest the edge. Adding id 3 to ids 2
    // and 5 gives position 1 of 3, so top row 1 and bottom row 3 - 1 - 1 = 1.
    const int bottomRow = graphs.size() - position - 1;
    bottomLegend->insertRow(bottomRow);
    bottomLegend->addElement(bottomRow, 0, graph->lowerText);
}

void WaveAxisRect::removeGraph(ushort id)
{
    const auto found = graphs.constFind(id);
    if (found == graphs.constEnd())
        return;
    WaveGraph *graph = found.value();
    if (topLegend->elements(false).contains(graph->nameText.data())) {
        // Taking, unlike removing, does not delete the texts, which the graph still points to.
        for (QCPLayoutElement *text : {static_cast<QCPLayoutElement *>(graph->upperText.data()),
                                       static_cast<QCPLayoutElement *>(graph->nameText.data()),
                                       static_cast<QCPLayoutElement *>(graph->scaleText.data()),
                                       static_cast<QCPLayoutElement *>(graph->extraText.data())})
            topLegend->take(text);
        bottomLegend->take(graph->lowerText);
        // Empty rows must go, or the map positions used by addGraph would no longer match the
        // rows.
        topLegend->simplify();
        bottomLegend->simplify();
    }
    graphs.remove(id);
}
