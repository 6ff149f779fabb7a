unit Report;

interface

uses
  Windows, SysUtils, Classes, Controls, Forms, StdCtrls, DB, DBTables, DBAccess, VRX, MemDS, VRXError;

type
  TfrmReport = class(TForm)
    lblTitle: TLabel;
    tblSales: TVRXTable;
    procedure FormShow(Sender: TObject);
  end;

implementation

{$R *.DFM}

// tblSales is a TVRXTable on the SALES table.
procedure TfrmReport.FormShow(Sender: TObject);
begin
  try
    tblSales.Open;
  except
    on E: EVRXError do
      lblTitle.Caption := E.Message;
  end;
end;

end.
