/*
 * Holds the settings of grouped rows: the auto-select and auto-check switches, the colours, lines
 * and merging of the header and summary rows, and the group count with its pattern. Each property
 * is a plain field behind a getter and a setter. A setter stores the value and does nothing else;
 * it notifies no grid, so a change shows only when the grid next reads it. Assign copies every
 * field from another TGrouping.
 */
#pragma once
// How grouped rows look and behave: header and summary rows, their colours and lines, the group count.
// The grid owns one as Grouping; its properties are stored only and read when grouping or painting.
#include "platform/graphics/Graphics.h"

#include <string>

// It is a TPersistent so that it can be copied with Assign, and it holds no pointer to its grid.
class TGrouping : public TPersistent {
public:
    bool AutoSelectGroup() const { return FAutoSelectGroup; }
    void SetAutoSelectGroup(bool value) { FAutoSelectGroup = value; }
    bool AutoCheckGroup() const { return FAutoCheckGroup; }
    void SetAutoCheckGroup(bool value) { FAutoCheckGroup = value; }
    // Pattern of the group count with one integer argument; empty: " (n)".
    const std::string& GroupCountFormat() const { return FGroupCountFormat; }
    void SetGroupCountFormat(const std::string& value) { FGroupCountFormat = value; }
    TColor HeaderColor() const { return FHeaderColor; }
    void SetHeaderColor(TColor value) { FHeaderColor = value; }
    TColor HeaderColorTo() const { return FHeaderColorTo; }
    void SetHeaderColorTo(TColor value) { FHeaderColorTo = value; }
    TColor HeaderTextColor() const { return FHeaderTextColor; }
    void SetHeaderTextColor(TColor value) { FHeaderTextColor = value; }
    bool HeaderUnderline() const { return FHeaderUnderline; }
    void SetHeaderUnderline(bool value) { FHeaderUnderline = value; }
    TColor HeaderLineColor() const { return FHeaderLineColor; }
    void SetHeaderLineColor(TColor value) { FHeaderLineColor = value; }
    int HeaderLineWidth() const { return FHeaderLineWidth; }
    void SetHeaderLineWidth(int value) { FHeaderLineWidth = value; }
    bool MergeHeader() const { return FMergeHeader; }
    void SetMergeHeader(bool value) { FMergeHeader = value; }
    bool MergeSummary() const { return FMergeSummary; }
    void SetMergeSummary(bool value) { FMergeSummary = value; }
    bool ShowGroupCount() const { return FShowGroupCount; }
    void SetShowGroupCount(bool value) { FShowGroupCount = value; }
    bool Summary() const { return FSummary; }
    void SetSummary(bool value) { FSummary = value; }
    TColor SummaryColor() const { return FSummaryColor; }
    void SetSummaryColor(TColor value) { FSummaryColor = value; }
    TColor SummaryColorTo() const { return FSummaryColorTo; }
    void SetSummaryColorTo(TColor value) { FSummaryColorTo = value; }
    TColor SummaryTextColor() const { return FSummaryTextColor; }
    void SetSummaryTextColor(TColor value) { FSummaryTextColor = value; }
    bool SummaryLine() const { return FSummaryLine; }
    void SetSummaryLine(bool value) { FSummaryLine = value; }
    TColor SummaryLineColor() const { return FSummaryLineColor; }
    void SetSummaryLineColor(TColor value) { FSummaryLineColor = value; }
    int SummaryLineWidth() const { return FSummaryLineWidth; }
    void SetSummaryLineWidth(int value) { FSummaryLineWidth = value; }

    // Every property of another grouping; other sources are ignored.
    void Assign(const TPersistent* source) override;

private:
    // All switches start off, and the count pattern starts empty.
    bool FAutoSelectGroup = false;
    bool FAutoCheckGroup = false;
    std::string FGroupCountFormat;
    // The header and summary colours stay clNone until they are set.
    TColor FHeaderColor = clNone;
    TColor FHeaderColorTo = clNone;
    TColor FHeaderTextColor = clNone;
    bool FHeaderUnderline = false;
    // The header line already has a colour and a width while HeaderUnderline is off, so turning it
    // on needs no other setting.
    TColor FHeaderLineColor = clBlue;
    int FHeaderLineWidth = 2;
    bool FMergeHeader = false;
    bool FMergeSummary = false;
    bool FShowGroupCount = false;
    bool FSummary = false;
    TColor FSummaryColor = clNone;
    TColor FSummaryColorTo = clNone;
    TColor FSummaryTextColor = clNone;
    // The summary line likewise starts off, with clBlue and a width of 2 already in place.
    bool FSummaryLine = false;
    TColor FSummaryLineColor = clBlue;
    int FSummaryLineWidth = 2;
};
