unit Layout;

interface

uses
  Classes, Controls, Forms, ExtCtrls, DBTables, DBAccess, VRX, MemDS, VRXError;

type
  TfrmLayout = class(TForm)
    pnlMain: TPanel;
  end;

implementation

{$R *.dfm}

end.
