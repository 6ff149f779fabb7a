unit Layout;

interface

uses
  Classes, Controls, Forms, ExtCtrls, DBTables;

type
  TfrmLayout = class(TForm)
    pnlMain: TPanel;
  end;

implementation

{$R *.dfm}

end.
