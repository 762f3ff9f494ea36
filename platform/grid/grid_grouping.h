#pragma once

// What a table view's model offers to the grid's header menu beyond sorting:
// grouping by columns, the group box, the footer and the group footers. A
// model that implements it gets those menu entries enabled; the menu finds
// it with dynamic_cast on the view's model. Columns are the model's.
namespace velmora::grid {

class GridGrouping {
 public:
  virtual ~GridGrouping() = default;

  virtual bool isGroupedBy(int column) const = 0;
  // Groups by the column (as the innermost group) or stops grouping by it.
  virtual void setGroupedBy(int column, bool grouped) = 0;
  virtual bool groupBoxVisible() const = 0;
  virtual void setGroupBoxVisible(bool visible) = 0;
  virtual bool footerVisible() const = 0;
  virtual void setFooterVisible(bool visible) = 0;
  virtual bool groupFootersVisible() const = 0;
  virtual void setGroupFootersVisible(bool visible) = 0;
};

}  // namespace velmora::grid
