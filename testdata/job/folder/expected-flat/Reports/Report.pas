unit Report;

interface

uses
  Windows, SysUtils, Classes, Controls, Forms, StdCtrls, DB, DBTables;

type
  TfrmReport = class(TForm)
    lblTitle: TLabel;
    tblSales: TTable;
    procedure FormShow(Sender: TObject);
  end;

implementation

{$R *.DFM}

// tblSales is a TTable on the SALES table.
procedure TfrmReport.FormShow(Sender: TObject);
begin
  try
    tblSales.Open;
  except
    on E: EDBEngineError do
      lblTitle.Caption := E.Message;
  end;
end;

end.
